// TfGENEIMPR: the simulation of a format in the preview window, the format text read from and
// written to a plain text file, and the font of the format text.
#include "genew/dialogos/Geneimpr.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/Field.h"
#include "platform/rtl/Cp1252.h"
#include "platform/rtl/Crlf.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/FontDialog.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <memory>

// Saves any open changes, then fills two temporary tables with one dummy document and lets the
// engine print it with the chosen format. The engine learns the caller, the format and the preview
// mode from global variables, which must be set before it is created.
void TfGENEIMPR::pbPrevisualizar_SimularClick(QObject *Sender)
{
    // 9. The code shown when the button was pressed names the format simulated: saving a new
    // format leaves a blank new record open.
    const QString codigo = Table1->FieldByName(QStringLiteral("Codigo"))->AsString();
    // Read before GrabarDatos, because saving changes the state and the check below needs to know
    // whether this was an insert.
    const TDataSetState estado = Table1->State();
    if (estado == TDataSetState::dsEdit || estado == TDataSetState::dsInsert) {
        GrabarDatos(Sender);
        // A format that could not be saved is not simulated: its row does not exist.
        if (estado == TDataSetState::dsInsert
            && !(ModuloDatos && ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("IMPRESO"), codigo, QString())))
            return;
    }
    if (codigo.isEmpty()) return;
    FormularioLlamadorImpreso = QStringLiteral("fGENEIMPR");
    PrevisualizarImpreso = true;
    CodigoImpresoActual = codigo;
    // The pointer destroys the engine on every way out of the method, although the application is
    // its owner as well.
    auto motor = std::make_unique<TfGENELIMP>(QCoreApplication::instance());
    // Table definitions as text, one item per line: the title, then the /C/ lines with the fields
    // and the /I/ line with the primary index. A semicolon separates the fields of the index.
    const QString cabecera = QStringLiteral("Tabla Temporal") + kCRLF + QStringLiteral("/C/1/CodigoTemporal/ftInteger/0/*")
                             + kCRLF + QStringLiteral("/I/1/<Primary>/CodigoTemporal");
    const QString lineas = QStringLiteral("Tabla Temporal 1") + kCRLF + QStringLiteral("/C/1/CodigoTemporal/ftInteger/0/*")
                           + kCRLF + QStringLiteral("/C/2/Linea/ftSmallint/0/*") + kCRLF
                           + QStringLiteral("/C/3/LineaMemo/ftSmallint/0/*") + kCRLF
                           + QStringLiteral("/I/1/<Primary>/CodigoTemporal;Linea;LineaMemo");
    // The guard object further down does not exist yet, so this exit has to clear the caller's
    // name itself.
    if (!fGENEINIC || !fGENEINIC->CreacionTablaOK(motor->Temporal, cabecera, -1)
        || !fGENEINIC->CreacionTablaOK(motor->LTemporal, lineas, -1)) {
        FormularioLlamadorImpreso.clear();
        return;
    }
    // The index begins with the field that links line and header, so the lines of one document are
    // found together.
    motor->LTemporal->SetIndexFieldNames(QStringLiteral("CodigoTemporal;Linea;LineaMemo"));
    motor->LTemporal->SetMasterFields(QStringLiteral("CodigoTemporal"));
    // Rows left from before are removed, then one header (1) and one line (1, 1, 0) are written.
    // Both carry CodigoTemporal 1; with different values the line would not belong to the header.
    motor->Temporal->EmptyTable();
    motor->LTemporal->EmptyTable();
    motor->Temporal->Append();
    motor->Temporal->FieldByName(QStringLiteral("CodigoTemporal"))->SetAsInteger(1);
    motor->Temporal->Post();
    motor->LTemporal->Append();
    motor->LTemporal->FieldByName(QStringLiteral("CodigoTemporal"))->SetAsInteger(1);
    motor->LTemporal->FieldByName(QStringLiteral("Linea"))->SetAsInteger(1);
    motor->LTemporal->FieldByName(QStringLiteral("LineaMemo"))->SetAsInteger(0);
    motor->LTemporal->Post();
    // Clears the caller's name even if printing throws. Being declared after the engine, it is
    // destroyed first, so the name is already empty when the engine goes.
    struct Fin
    {
        ~Fin() { FormularioLlamadorImpreso.clear(); }
    } fin;
    motor->ImprimirDocumento();
}

// The file is read before the record is touched, so a file that does not open changes nothing. The
// text goes into the open record without a post; the user still decides whether to save or cancel.
bool TfGENEIMPR::ImportarInstrucciones(const QString &Archivo)
{
    QFile f(Archivo);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = f.readAll();
    // Calling Edit only when needed keeps a new record in its insert state.
    if (Table1->State() != TDataSetState::dsEdit && Table1->State() != TDataSetState::dsInsert) Table1->Edit();
    Table1->FieldByName(QStringLiteral("Instrucciones"))->SetAsString(Cp1252::decode(bytes));
    return true;
}

bool TfGENEIMPR::ExportarInstrucciones(const QString &Archivo)
{
    // QSaveFile writes to a temporary file and replaces the target in commit. A failed write makes
    // commit return false and leaves an existing file as it was, which is why the result of write
    // is not tested.
    QSaveFile f(Archivo);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(Cp1252::encode(Table1->FieldByName(QStringLiteral("Instrucciones"))->AsString()));
    return f.commit();
}

void TfGENEIMPR::pbImportarClick(QObject *)
{
    // A read-only table stops here, before the dialog, because the import would have to put the
    // record into edit.
    if (!ModuloDatos || !ModuloDatos->OpenDialog1 || Table1->ReadOnly()) return;
    ModuloDatos->OpenDialog1->SetTitle(QStringLiteral("Importar desde un Archivo de Texto"));
    if (!ModuloDatos->OpenDialog1->Execute()) return;
    if (!ImportarInstrucciones(ModuloDatos->OpenDialog1->FileName()))
        MensajeSegunSilencio(QStringLiteral("¡No es posible leer el archivo ") + ModuloDatos->OpenDialog1->FileName()
                             + QStringLiteral("!"));
}

void TfGENEIMPR::pbExportarClick(QObject *)
{
    // Exporting only reads the field, so it is also available to users who cannot change formats.
    if (!ModuloDatos || !ModuloDatos->SaveDialog1) return;
    ModuloDatos->SaveDialog1->SetTitle(QStringLiteral("Exportar a un Archivo de Texto"));
    ModuloDatos->SaveDialog1->SetFilter(
        QStringLiteral("Archivos de Texto (*.TXT)|*.TXT|Todos los Archivos (*.*)|*.*"));
    if (!ModuloDatos->SaveDialog1->Execute()) return;
    if (!ExportarInstrucciones(ModuloDatos->SaveDialog1->FileName()))
        MensajeSegunSilencio(QStringLiteral("¡No es posible escribir el archivo ") + ModuloDatos->SaveDialog1->FileName()
                             + QStringLiteral("!"));
}

void TfGENEIMPR::pbFontClick(QObject *)
{
    if (!ModuloDatos || !ModuloDatos->FontDialog1) return;
    // The dialog starts from the font in use. The choice applies to the memo of this window and is
    // not written to the record.
    ModuloDatos->FontDialog1->SetFont(EditInstrucciones->font());
    if (ModuloDatos->FontDialog1->Execute()) EditInstrucciones->setFont(ModuloDatos->FontDialog1->Font());
}

void TfGENEIMPR::DocumentacionElectronica1Click(QObject *)
{
}
