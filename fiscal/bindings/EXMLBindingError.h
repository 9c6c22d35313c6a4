#pragma once
// The one error of the XML bindings: a file that cannot be read or parsed, a document whose
// root is not the expected one ("Interface not supported"), an element that does not hold a
// single text node, an index outside a list, a text that is not an integer. The message is
// the whole description; callers show or log it as it is.
#include <QString>

#include <stdexcept>

namespace XMLBinding {

class EXMLBindingError : public std::runtime_error
{
public:
    explicit EXMLBindingError(const QString &message);
    QString Message() const { return m_message; }

private:
    QString m_message;
};

} // namespace XMLBinding
