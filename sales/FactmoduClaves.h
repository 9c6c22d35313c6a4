#pragma once
// What the invoice writers of TMDFacturacion share about numbers taken by another
// workstation between choosing a number and writing it.
#include <QString>

// A write refused because the key is already in use (the server's or the data set's text).
inline bool EsColisionClaveFactura(const QString &Mensaje)
{
    return Mensaje.toUpper().contains(QLatin1String("PRIMARY KEY")) || Mensaje.contains(QLatin1String("Key violation"));
}

// How many times an invoice write is tried after such a refusal before it gives up.
inline constexpr int kReintentosClaveFactura = 10;
