#pragma once
// The messages of one customer's order file as its reader reads them. Nothing is written while
// the file is read: the reader hands over each write it would make, and a value that does not
// read refuses the whole file (TRechazoFicheroEDI). Once the whole file has been read, the
// numbers the messages are stored under are chosen (the questions about numbers already taken
// are asked then, before anything is locked), and the writes are made in one unit of work, in
// the order they were handed over: a failure leaves the store as it was.
#include "platform/rtl/DateTime.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class TMDOdette;

// A file refused while it is read; Motivo follows "No se importa el fichero: ".
struct TRechazoFicheroEDI
{
    QString Motivo;
};

// Shows the refusal as a warning (silent-mode aware).
void MostrarRechazoFicheroEDI(const TRechazoFicheroEDI &Rechazo);

// How a refusal names a field: "la cantidad", "la fecha de entrega" ... ("el campo X" for a
// field without a name of its own).
QString NombreCampoEDI(const QString &Campo);

// The refusals of a value, naming the field, the value, where it stands (a segment, a record,
// an element) and the message ("12O", "QTY+1:12O", "M2": «la cantidad "12O" (QTY+1:12O) del
// mensaje M2 no es un número.»). An empty message number leaves "del mensaje" out.
TRechazoFicheroEDI RechazoNumeroEDI(const QString &Campo, const QString &Valor, const QString &Donde, const QString &Mensaje);
TRechazoFicheroEDI RechazoEnteroEDI(const QString &Campo, const QString &Valor, const QString &Donde, const QString &Mensaje);
TRechazoFicheroEDI RechazoFechaEDI(const QString &Campo, const QString &Valor, const QString &Donde, const QString &Mensaje);

// Strict readings of an exchange file's values; std::nullopt when the text does not read.
// A number: blanks removed, digits with an optional sign and at most one decimal mark, "." or
// ("12,5", "12.5"; "1.500" is 1,5 as EDIFACT reads it); empty is 0. "1.500,25" does not read:
// exchange files have no thousands separator, and guessing one moves a quantity a thousandfold.
// More than kCifrasNumeroEDI significant digits do not read either: no stored real holds them.
constexpr int kCifrasNumeroEDI = 15;
std::optional<double> NumeroEDI(const QString &Texto);
// A whole number: digits with an optional sign; empty is 0.
std::optional<int> EnteroEDI(const QString &Texto);
// A compact date, "-" and "/" removed. Empty, or only zeros, is no date (0). With an EDIFACT
// date format code whose length fits the value, the code's layout: 102 CCYYMMDD, 101 YYMMDD,
// 610 CCYYMM (its first day), 616 CCYYWW (the Monday of that week), 203 CCYYMMDDHHMM (the
// day). Otherwise by length: eight characters CCYYMMDD; six YYMMDD, or, when SeisAnioMes,
// CCYYMM (its first day) with the century 19 or 20; five YMMDD; more than eight, the first
// eight. Anything else does not read.
std::optional<TDateTime> FechaEDI(const QString &Texto, const QString &Formato = QString(), bool SeisAnioMes = false);

// Refuses a value longer than its column.
void ComprobarAnchoEDI(const QString &Campo, const QString &Valor, int Ancho, const QString &Donde, const QString &Mensaje);
// The widths of the store's columns that file values are written into.
constexpr int kAnchoNumeroMensajeEDI = 35;
constexpr int kAnchoSuPedidoEDI = 30;
constexpr int kAnchoCodigoAlternativoEDI = 30;

class TMensajesLeidosEDI
{
public:
    explicit TMensajesLeidosEDI(TMDOdette &Modulo) : m_modulo(Modulo) {}

    // A message of the file begins, with its number as the file gives it.
    void Mensaje(const QString &Numero);
    // Whether a message has begun.
    bool HayMensaje() const { return !m_mensajes.empty(); }
    // The number, as the file gives it, of the message being read; empty before the first.
    QString Actual() const { return m_mensajes.empty() ? QString() : m_mensajes.back(); }
    // A write for the message being read, given the number it is stored under (made only when
    // it is stored).
    void Escribir(std::function<void(const QString &Numero)> Paso);
    // A write that belongs to no message (made whatever the messages' numbers).
    void EscribirSinMensaje(std::function<void()> Paso);
    // A line of the message being read has been handed over.
    void FijarResultado()
    {
        if (!m_mensajes.empty()) m_conLineas[m_mensajes.size() - 1] = true;
    }

    // Chooses the numbers, then makes the writes in one unit of work (the caller's when one is
    // open, which a failure then marks failed): the numbers of the stored
    // messages, CR LF separated. Empty after the refusal or failure is shown, or, when no
    // message has a line, after the warning AvisoVacio with nothing written. A message without
    // lines in a file whose other messages have them refuses the file.
    QString Grabar(const QString &AvisoVacio);

private:
    struct TPaso
    {
        int Mensaje; // index into m_mensajes; -1 for a write of no message
        std::function<void(const QString &)> Hacer;
    };
    // The numbers the messages are stored under, asked in order: a number taken in the store
    // or by an earlier message of the file is a taken number. Empty for a message not stored.
    QStringList Numeros() const;
    // The writes in one unit of work; false after the failure is shown.
    bool Escribir(const QStringList &Numeros);

    TMDOdette &m_modulo;
    std::vector<QString> m_mensajes;
    std::vector<TPaso> m_pasos;
    std::vector<bool> m_conLineas; // by message: whether it has a line
};
