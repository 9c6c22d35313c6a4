#pragma once
// The platform's exceptions raised by data sets, fields and the ADO-like classes. Every one
// carries its English message text (what() holds it as UTF-8).
#include "platform/rtl/Exceptions.h" // EConvertError

#include <QString>
#include <stdexcept>

// Errors of data sets and fields ("Dataset not in edit or insert mode", "Key violation" …).
class EDatabaseError : public std::runtime_error
{
public:
    explicit EDatabaseError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString Message() const { return m_message; }

private:
    QString m_message;
};

// The silent abort: "Operation aborted". Handlers raise it to cancel an operation; nobody
// shows it to the user.
class EAbort : public std::runtime_error
{
public:
    EAbort();
    // An abort that carries the reason of the operation that gave up.
    explicit EAbort(const QString &message);
    QString Message() const;
};

// An error reported by the server through the ADO-like layer, with the server's error number
// (0 when the layer raised it itself).
class EOleException : public std::runtime_error
{
public:
    EOleException(const QString &message, int errorCode = 0)
        : std::runtime_error(message.toStdString()), m_message(message), m_errorCode(errorCode) {}
    QString Message() const { return m_message; }
    int ErrorCode() const { return m_errorCode; }

private:
    QString m_message;
    int m_errorCode;
};

[[noreturn]] void DatabaseError(const QString &message);
[[noreturn]] void Abort();
// The message of any exception: Message() of ours, what() read as UTF-8 otherwise.
QString ExceptionMessage(const std::exception &e);
