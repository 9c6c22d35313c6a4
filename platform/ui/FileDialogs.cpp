/*
 * Turns a component's settings into a QFileDialog and reads the choice back. Execute asks the
 * AlEjecutar hook first; without one, Mostrar prepares the dialog, runs it and calls
 * RecogerEleccion only on acceptance, so a cancelled dialog leaves FileName and FilterIndex as
 * they were. FiltrosQt serves both the preparing and the reading back, which keeps filter
 * positions the same in both.
 */
#include "platform/ui/FileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

TCommonFileDialog::TCommonFileDialog(bool Guardar, QObject *Owner) : QObject(Owner), m_guardar(Guardar) {}

// For example, "Textos (*.TXT;*.CSV)|*.TXT;*.CSV" splits into a description and two patterns; the
// bracketed end is cut off the description, and the result is "Textos (*.TXT *.CSV)".
QStringList TCommonFileDialog::FiltrosQt(const QString &Filter)
{
    QStringList filtros;
    const QStringList partes = Filter.split(u'|');
    // The bound drops a last piece that has no partner, such as a description with no pattern
    // after it.
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
        QStringList patrones = partes[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString &p : patrones) p = p.trimmed();
        patrones.removeAll(QString());
        if (patrones.isEmpty()) continue;
        QString descripcion = partes[i].trimmed();
        const QString entreParentesis = u'(' + patrones.join(u';') + u')';
        // "Textos (*.TXT)" already shows its pattern: Qt reads the patterns from the brackets
        // at the end, so they are written there once.
        if (descripcion.endsWith(entreParentesis, Qt::CaseInsensitive))
            descripcion.chop(entreParentesis.size());
        descripcion = descripcion.trimmed();
        const QString lista = u'(' + patrones.join(u' ') + u')';
        filtros << (descripcion.isEmpty() ? lista : descripcion + u' ' + lista);
    }
    return filtros;
}

void TCommonFileDialog::PrepararDialogo(QFileDialog &Dialogo) const
{
    Dialogo.setOption(QFileDialog::DontUseNativeDialog, true);
    Dialogo.setAcceptMode(m_guardar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    Dialogo.setFileMode(m_guardar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Overwriting is the caller's question, as with the platform's dialog without options.
    Dialogo.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!m_title.isEmpty()) Dialogo.setWindowTitle(m_title);
    const QStringList filtros = FiltrosQt(m_filter);
    if (!filtros.isEmpty()) {
        Dialogo.setNameFilters(filtros);
        // An index outside the range from 1 to the number of filters, such as 0, selects the first
        // filter.
        const int indice = m_filterIndex >= 1 && m_filterIndex <= filtros.size() ? m_filterIndex : 1;
        Dialogo.selectNameFilter(filtros[indice - 1]);
    }
    Dialogo.setDefaultSuffix(m_defaultExt.startsWith(u'.') ? m_defaultExt.mid(1) : m_defaultExt);
    // A bare file name has the path ".", which names no particular folder, so the dialog's
    // directory is then left alone.
    const QString carpeta = !m_initialDir.isEmpty() ? m_initialDir : QFileInfo(m_fileName).path();
    if (!carpeta.isEmpty() && carpeta != QLatin1String(".") && QDir(carpeta).exists())
        Dialogo.setDirectory(carpeta);
    // Only the name is passed, since a full path would also change the folder set above.
    if (!m_fileName.isEmpty()) Dialogo.selectFile(QFileInfo(m_fileName).fileName());
}

void TCommonFileDialog::RecogerEleccion(const QFileDialog &Dialogo)
{
    const QStringList elegidos = Dialogo.selectedFiles();
    if (!elegidos.isEmpty()) m_fileName = elegidos.first();
    // With no filters indexOf gives -1 and FilterIndex stays as it was; otherwise position 0
    // becomes FilterIndex 1.
    const qsizetype indice = FiltrosQt(m_filter).indexOf(Dialogo.selectedNameFilter());
    if (indice >= 0) m_filterIndex = int(indice) + 1;
}

bool TCommonFileDialog::Mostrar()
{
    QFileDialog dialogo(QApplication::activeWindow());
    PrepararDialogo(dialogo);
    if (dialogo.exec() != QDialog::Accepted) return false;
    RecogerEleccion(dialogo);
    return true;
}

TOpenDialog::TOpenDialog(QObject *Owner) : TCommonFileDialog(false, Owner) {}

bool TOpenDialog::Execute()
{
    if (AlEjecutar()) return AlEjecutar()(*this);
    return Mostrar();
}

TSaveDialog::TSaveDialog(QObject *Owner) : TCommonFileDialog(true, Owner) {}

bool TSaveDialog::Execute()
{
    if (AlEjecutar()) return AlEjecutar()(*this);
    return Mostrar();
}
