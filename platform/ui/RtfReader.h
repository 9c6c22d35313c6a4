#pragma once
// The plain text of an RTF document, as a rich-edit control shows it: groups, control words
// and control symbols are read; "\par", "\line", "\page", "\row" and "\sect" end a line, "\tab"
// and "\cell" give a tab; "\'hh" is a byte of the document's code page ("\ansicpg", Windows-1252
// by default), "\uN" a UTF-16 unit followed by "\ucN" fallback characters that are skipped.
// Destinations that hold no text of the document (fonts, colours, styles, information,
// pictures, headers and footers, every "\*" destination …) are left out, and so is binary data.
#include <QByteArray>
#include <QString>

namespace rtf {

// The document's text with "\n" at the end of each paragraph or line break; the text of a last
// paragraph without "\par" is kept. Input that is not RTF is answered as far as it can be
// read; unbalanced braces are tolerated.
QString PlainText(const QByteArray &document);

} // namespace rtf
