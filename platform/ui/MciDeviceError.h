#pragma once
// EMCIDeviceError: the failure of a sound device (no sound input, nothing recorded, a file that
// cannot be written), carrying the device's description of it. Header only, so that whoever
// reports or catches it does not link the media player.
#include <QString>

#include <stdexcept>

class EMCIDeviceError : public std::runtime_error
{
public:
    explicit EMCIDeviceError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString Message() const { return m_message; }

private:
    QString m_message;
};
