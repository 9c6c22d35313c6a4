/*
 * Stores the message twice, as the standard string behind what() and as the unchanged QString
 * behind Message().
 */
#include "fiscal/bindings/EXMLBindingError.h"

namespace XMLBinding {

EXMLBindingError::EXMLBindingError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

} // namespace XMLBinding
