#pragma once
// The kernel's exception classes: plain error types that the kernel, the core data module and
// the units above them raise and catch. No kernel form behind them.
#include <QString>

#include <stdexcept>

// Raised by a kernel operation that this build does not offer yet, so that a caller never takes
// a missing service for a successful one.
class ENoDisponible : public std::runtime_error
{
public:
    explicit ENoDisponible(const QString &operacion)
        : std::runtime_error(
              (QStringLiteral("¡La operación ") + operacion + QStringLiteral(" no está disponible!"))
                  .toStdString()),
          m_operacion(operacion)
    {
    }
    QString Operacion() const { return m_operacion; }
    QString Message() const { return QString::fromUtf8(what()); }

private:
    QString m_operacion;
};

// The platform's file errors: a file that does not exist, a file that cannot be opened or created.
class EFileNotFoundException : public std::runtime_error
{
public:
    explicit EFileNotFoundException(const QString &mensaje) : std::runtime_error(mensaje.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};
class EFOpenError : public std::runtime_error
{
public:
    explicit EFOpenError(const QString &mensaje) : std::runtime_error(mensaje.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};
// A file that cannot be created or written.
class EFCreateError : public std::runtime_error
{
public:
    explicit EFCreateError(const QString &mensaje) : std::runtime_error(mensaje.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};
// An XML text or file that cannot be loaded: missing, too large or not well-formed.
class EXMLDocError : public std::runtime_error
{
public:
    explicit EXMLDocError(const QString &mensaje) : std::runtime_error(mensaje.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};
