#pragma once
// The messages of one customer's order file as its reader reads them. Nothing is written while
// the file is read: the reader hands over each write it would make, and a value that does not
// read refuses the whole file (TRechazoFicheroEDI). Once the whole file has been read, the
// numbers the messages are stored under are chosen (the questions about numbers already taken
// are asked then, before anything is locked), and the writes are made in one unit of work, in
// the order they were handed over: a failure leaves the store as it was.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class TMDOdette;

#include "edi/lectura/ValoresEDI.h"

// Shows the refusal as a warning (silent-mode aware).
void MostrarRechazoFicheroEDI(const TRechazoFicheroEDI &Rechazo);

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
