// What the sales document listings share: formats, lot control, status bar, print list.
#include "sales/ListadoDocumentoVenta.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/StatusBar.h"
#include "sales/FilasImpresionVenta.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QVariant>

#include <iterator>

namespace listadoventa {

namespace {
// The trailing space separates the table name from the WHERE clause that is appended.
const QString kSentenciaFormatos = QStringLiteral("SELECT Codigo, Descripcion, TipoDocumento FROM IMPRESO ");

// The OR is not in parentheses, so a further AND condition added behind it would apply to the
// second type only.
QString FiltroDosTipos(const QString &Tipo, const QString &TipoEMail)
{
    return QStringLiteral("  WHERE TipoDocumento = ") + Entrecomillar(Tipo) + QStringLiteral("     OR TipoDocumento = ")
           + Entrecomillar(TipoEMail);
}
} // namespace

// The preset type is tried first, in code order. If it cannot be opened or has no formats, both
// types are loaded in order of description, so the list may then hold formats of a type other than
// the preset.
void CargarFormatos(TKRMQuery *Impreso, const QString &TipoPreset, const QString &Tipo, const QString &TipoEMail)
{
    // The query is closed before its text is replaced, here and again before the second attempt.
    Impreso->Close();
    Impreso->SetSQLText(kSentenciaFormatos
                        + (TipoPreset.isEmpty() ? FiltroDosTipos(Tipo, TipoEMail)
                                                : QStringLiteral("  WHERE TipoDocumento = ") + Entrecomillar(TipoPreset))
                        + QStringLiteral("  ORDER BY Codigo"));
    const bool abierta = TModuloDatos::EjecutarQuery(Impreso, QStringLiteral("Open"));
    if (!abierta || TModuloDatos::EsTablaVacia(Impreso)) {
        Impreso->Close();
        Impreso->SetSQLText(kSentenciaFormatos + FiltroDosTipos(Tipo, TipoEMail) + QStringLiteral("  ORDER BY Descripcion"));
        TModuloDatos::EjecutarQuery(Impreso, QStringLiteral("Open"));
    }
    // ElegirFormato takes its default from the current row, so the query is left on the first one.
    if (Impreso->Active()) Impreso->First();
}

void ElegirFormato(TDBLookupComboBox *Formato, TKRMQuery *Impreso, const QString &CodigoPreset)
{
    // A preset code is set without looking it up in Impreso. The row's own code is used only when
    // there is no preset, and with no rows the selection is cleared.
    if (!CodigoPreset.isEmpty())
        Formato->SetKeyValue(CodigoPreset);
    else if (Impreso->Active() && !TModuloDatos::EsTablaVacia(Impreso))
        Formato->SetKeyValue(Impreso->FieldByName(QStringLiteral("Codigo"))->AsString());
    else
        Formato->SetKeyValue(QVariant());
}

QString FormatoElegido(const TDBLookupComboBox *Formato)
{
    const QVariant codigo = Formato->KeyValue();
    // ElegirFormato may have left the key without a value; that and a null both come back as empty
    // text, which Listado reads as no choice.
    if (!codigo.isValid() || codigo.isNull() || !codigo.canConvert<QString>()) return QString();
    return codigo.toString();
}

bool ControlNumeroLote()
{
    bool fallida = false;
    QString valor;
    try {
        valor = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT ControlNumeroLote FROM PARAALMA"), QString(),
                                                   QStringLiteral("Silenciosa"), fallida);
    } catch (const std::exception &) {
        return false;
    }
    // A failure, reported through fallida or as an exception, counts as no lot control.
    return !fallida && valor.trimmed() == QLatin1String("SI");
}

void MostrarEstado(TStatusBar *Barra, const QString &Texto)
{
    try {
        if (fGENEINIC) fGENEINIC->MensajeStatusBar(Barra, Texto, {}, QString());
        else Barra->SetSimpleText(Texto);
        Barra->repaint();
        // This lets the bar show its text during a long listing. Other pending events run too,
        // user input among them, so handlers may be entered before this returns. Exceptions are
        // swallowed, as a status text must not stop the printing.
        QCoreApplication::processEvents();
    } catch (const std::exception &) {
    }
}

QStringList LineasListaImpresion(const QString &Texto)
{
    QStringList lineas;
    // "\r\n" is the first alternative, so a Windows line break is taken whole and not as two.
    for (const QString &linea : Texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        const QString t = linea.trimmed();
        if (!t.isEmpty()) lineas << t;
    }
    return lineas;
}

listado_documento::TListado Listado(const QCheckBox *VisualizacionPrevia, const TDBLookupComboBox *Formato,
                                    const QString &Impresora, TfGENELIMP *&Motor, const QString &ScriptTemporal,
                                    const QString &ScriptLTemporal, const QString &Clave)
{
    listado_documento::TListado listado;
    listado.Previsualizar = VisualizacionPrevia->isChecked();
    const QString codigo = FormatoElegido(Formato);
    // Without a chosen format the field keeps the value TListado gives it.
    if (!codigo.isEmpty()) listado.CodigoImpreso = codigo;
    listado.MarcaAgua = QString();
    listado.Impresora = Impresora;
    // The address of the caller's pointer is stored, not a copy, so that variable must outlive the
    // listing.
    listado.Motor = &Motor;
    listado.ScriptTemporal = ScriptTemporal;
    // The line table is ordered by the document key and then by its line numbers: Clave "Numero"
    // gives "Numero;Linea;LineaMemo".
    listado.Lineas(ScriptLTemporal, Clave + QStringLiteral(";Linea;LineaMemo"), Clave);
    return listado;
}

QString ScriptLineasVacias(const QString &Clave)
{
    // The bytes need a named variable, because the array below keeps a bare pointer into them
    // until DefinicionTabla has built the text.
    const QByteArray clave = (Clave + QStringLiteral("/ftInteger/0/*")).toLatin1();
    const char *const lineas[] = {clave.constData(), "Linea/ftSmallint/0/*", "LineaMemo/ftSmallint/0/*"};
    // The index names the same three columns, in the same order, as the array. Its size is taken
    // from the array, so an added column is counted by itself.
    return filasimpresion::DefinicionTabla(QStringLiteral("Tabla Temporal 1"), lineas, int(std::size(lineas)),
                                           QStringLiteral("/I/1/<Primary>/") + Clave + QStringLiteral(";Linea;LineaMemo"));
}

} // namespace listadoventa
