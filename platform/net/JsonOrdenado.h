#pragma once
// Order-keeping JSON: a reply read into the values of EscritorJSON.h with its members in the
// order of the text, so that what is written again (a log, a request built from a reply) reads
// as it came, and floating-point numbers written the way the carriers' services expect them.
//
// The reader is for outside input: the text is limited in size and nesting depth, must be one
// value with nothing after it but blanks, and must be valid UTF-8; numbers keep the text they
// were written with. A member that appears twice keeps its first place and its last value.
#include "platform/net/EscritorJSON.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>

class EJsonOrdenado : public std::runtime_error
{
public:
    explicit EJsonOrdenado(const QString &Mensaje) : std::runtime_error(Mensaje.toStdString()), m_mensaje(Mensaje) {}
    QString Message() const { return m_mensaje; }

private:
    QString m_mensaje;
};

inline constexpr qint64 kTamanoMaximoJsonOrdenado = 8 * 1024 * 1024;
inline constexpr int kProfundidadMaximaJsonOrdenado = 64;

// The value the text holds; raises EJsonOrdenado, with the position, when it is not JSON or
// passes a limit.
TValorJSON LeerJSONOrdenado(const QByteArray &Texto, qint64 TamanoMaximo = kTamanoMaximoJsonOrdenado,
                            int ProfundidadMaxima = kProfundidadMaximaJsonOrdenado);

// A floating-point number written with "." as decimal point, at most 15 significant digits and
// a zero decimal part when it is whole: 12 → 12.0, 12.5 → 12.5. Infinite or undefined values
// are written as null.
TValorJSON NumeroRealJSON(double Valor);
