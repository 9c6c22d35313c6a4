#pragma once
// Whether a text the user wrote or stored is one plain query: exactly one SELECT, with no
// second statement, no comment and nothing that writes (no SELECT … INTO, no variable
// assignment). The answer comes from the layer's own parser, so it is the same whichever
// engine would run the text.
#include <QString>

namespace server {

bool EsSentenciaSelectUnica(const QString &Texto);

// Whether a text is one query that gives rows back, as above but with comments allowed: the
// statements a console opens to show their rows rather than executes.
bool EsConsultaUnica(const QString &Texto);

} // namespace server
