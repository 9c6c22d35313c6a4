#include "platform/ui/RichEdit.h"

#include "platform/rtl/StringList.h"
#include "platform/ui/RtfReader.h"

#include <QFile>

TRichEdit::TRichEdit(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
}

void TRichEdit::LoadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EStringListError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EStringListError(QStringLiteral("Cannot read file \"%1\". %2").arg(fileName, file.errorString()));
    setPlainText(rtf::PlainText(bytes));
}

TStringList TRichEdit::Lines() const
{
    TStringList lines;
    lines.setText(toPlainText());
    return lines;
}
