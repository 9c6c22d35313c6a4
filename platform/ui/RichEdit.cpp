/*
 * Converts the file to plain text before setPlainText runs, so an exception while reading leaves
 * the control's text alone.
 */
#include "platform/ui/RichEdit.h"

#include "platform/rtl/StringList.h"
#include "platform/ui/RtfReader.h"


TRichEdit::TRichEdit(QWidget *parent) : QTextEdit(parent)
{
    // Pasted rich text loses its formatting too.
    setAcceptRichText(false);
}

void TRichEdit::LoadFromFile(const QString &fileName)
{
    setPlainText(rtf::PlainText(readWholeFile(fileName)));
}

TStringList TRichEdit::Lines() const
{
    TStringList lines;
    lines.setText(toPlainText());
    return lines;
}
