#pragma once
// The check code and the address encoding of the TicketBAI identifier and its QR address.
#include <QString>

// CRC-8 of the text's UTF-8 bytes (polynomial 0x07, initial value 0, no reflection, no final
// XOR) as three decimal digits, "000" to "255".
QString CalcularCRC8(const QString &Texto);

// The text with each of ! # $ % & ' ( ) * + , / : ; = ? [ ] written as "%" and its two-digit
// upper-case hexadecimal code; every character is encoded once and the rest stay as they are.
QString CodificarURL(const QString &Texto);
