// TfOPROSOLI: the request header: adding, the number or the series typed in the number edit,
// saving with the question for a taken number, the supplier and the reference.
#include "supplier_offers/OPROSOLI.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"
#include "purchasing/CCommodu.h"
#include "offers/GrabacionDocumento.h"
#include "offers/Opromodu.h"
#include "supplier_offers/ValoresSerie.h"

#include "ui_OPROSOLI.h"

// ---- Adding --------------------------------------------------------------------------------------

void TfOPROSOLI::OlvidarValoresSerie()
{
    // Zero in both means that no series is in force: AsignarDatosProveedor puts FormaPagoSerie in
    // the header when it is other than 0.
    FormaPagoSerie = 0;
    m_documentoSerie = 0;
}

void TfOPROSOLI::Table1NewRecord()
{
    // The lowest address code is the default. With "Silenciosa" a failed statement comes back as
    // text starting with "Error", so the result is tested before it goes into the field; an empty
    // result leaves the field as it was.
    const QString direccion = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT TOP 1 Codigo FROM DIRRECEP ORDER BY Codigo"),
                                                                 QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    if (!direccion.isEmpty() && !direccion.startsWith(QLatin1String("Error")))
        Table1->FieldByName(QStringLiteral("CodigoDireccionRecepcion"))->SetAsString(direccion.section(QStringLiteral("\r\n"), 0, 0));
    Table1->FieldByName(QStringLiteral("Fecha"))->SetValue(Variant::fromDateTime(Date()));
    // The button's caption is the mode switch here: rewording or translating it would turn the
    // duplication off. A stored source position is needed as well.
    if (ModuloDatos && Agregar->Caption() == QStringLiteral("&Agregar con Duplicación") && !PosicionRegistroDuplicacion.isEmpty()) {
        ModuloDatos->AgregarConDuplicacion(Table1, PosicionRegistroDuplicacion);
    }
    // Set after the duplication, so whatever state the copied header may carry is replaced and the
    // new request starts as pending.
    Table1->FieldByName(QStringLiteral("EstadoGlobal"))->SetAsString(QStringLiteral("Pendiente"));
}

// ---- The number of a series ---------------------------------------------------------------------

int TfOPROSOLI::NuevoNumeroSerie(int Serie)
{
    // -1 stands for "no number"; NumeroSolicitudImportacion treats the same value as a series that
    // cannot be used.
    return MDOfProveedor ? MDOfProveedor->NuevoNumeroSolicitud(Serie) : -1;
}

void TfOPROSOLI::ValoresSerie(const QString &FilaSerie)
{
    // Columns count from 0 and are parted by "|": in "5|30|1" the series is 5 and the payment
    // method 30. Text that is not a number reads as 0, which means no payment method of its own.
    FormaPagoSerie = ObtenerElemento(1, FilaSerie, QStringLiteral("|")).toInt();
    // The request these values belong to has no saved number yet; GrabarCabeceraNueva fills it in
    // once the header is posted.
    m_documentoSerie = 0;
}

// ---- Saving --------------------------------------------------------------------------------------

bool TfOPROSOLI::GrabarCabeceraNueva()
{
    // Each "SI" tries the next number; the question is asked again for as long as the number is
    // taken and the user accepts.
    for (;;) {
        // Carries the message out of the handlers, so that the question is asked and the number
        // changed after the exception has ended.
        QString motivo;
        try {
            Table1->Post();
            // Ties the series' payment method to the number really saved, which may differ from
            // the one first proposed; OlvidarValoresSerieAjenos checks against it later.
            m_documentoSerie = Table1->FieldByName(QStringLiteral("NumeroSolicitud"))->AsInteger();
            return true;
        } catch (const EAbort &) {
            // A post stopped by Abort gives no message and no new attempt, and the header is not
            // cancelled here.
            return false;
        } catch (const EOleException &e) {
            motivo = e.Message();
        } catch (const EDatabaseError &e) {
            motivo = e.Message();
        }
        // A duplicate key is the one error that leads to the question. Other database errors
        // return false without cancelling the insert, so a caller learns the outcome from the
        // table's state.
        if (!EsErrorClaveDuplicada(motivo)) return false;
        TField *numero = Table1->FieldByName(QStringLiteral("NumeroSolicitud"));
        QString respuesta;
        ConfirmacionSegunSilencio(QStringLiteral("¡La oferta ") + numero->AsString() + QStringLiteral(" ya existe!. ")
                                      + QStringLiteral("¿Desea que se reasigne uno nuevo?"),
                                  QStringLiteral("NO"), respuesta);
        if (respuesta != QLatin1String("SI")) {
            // Refusing a new number discards the whole header typed so far, not just its number.
            Table1->Cancel();
            return false;
        }
        // Works from the number that failed: if 120 is taken, 121 is tried, and if that is taken
        // too the question comes back with 121 in it.
        numero->SetAsInteger(numero->AsInteger() + 1);
    }
}

// Returns nothing, not even the result of GrabarCabeceraNueva. Callers that need to know look at
// the table's state afterwards, as DBGrid1Enter and CrearSolicitudImportacion do, or count the
// posts, as the production import does.
void TfOPROSOLI::GrabarDatos(TDataSet *DataSet)
{
    if (DataSet == Table1) {
        if (Table1->State() == TDataSetState::dsEdit) GrabarEdicionDocumento(Table1);
        else if (Table1->State() == TDataSetState::dsInsert) GrabarCabeceraNueva();
        return;
    }
    if (DataSet != Table2) return;
    if (Table2->State() == TDataSetState::dsEdit) {
        GrabarEdicionDocumento(Table2);
    } else if (Table2->State() == TDataSetState::dsInsert) {
        try {
            Table2->Post();
        } catch (const EAbort &) {
            // Table2BeforePost aborts when the rules refuse the line. Returning here keeps it in
            // insert with what was typed, and no further line is opened.
            return;
        } catch (const std::exception &e) {
            // Any other failure reaches the kernel's handler, which tells it; the line stays.
            const QString motivo = ExceptionMessage(e);
            if (!EsErrorClaveDuplicada(motivo) && !EsFalloAcceso(motivo)) throw;
            // The refused line is dropped, and control then goes on below to open a fresh one,
            // just as after a good save.
            Table2->Cancel();
            MensajeSegunSilencio(QStringLiteral("¡ El registro ya existe !"));
        }
        DBGrid1->setFocus();
        DBGrid1->SetSelectedIndex(0);
        // Leaves an empty line in insert ready for typing. The production import fills this same
        // line on its next turn and cancels the last one.
        Table2->Append();
    }
}

void TfOPROSOLI::pbConformeClick(QObject *)
{
    // The header goes before the line, because the line's own events read the request number and
    // its common data from Table1. Table2's state is looked at after the header has been dealt
    // with.
    if (Table1->State() == TDataSetState::dsEdit || Table1->State() == TDataSetState::dsInsert) GrabarDatos(Table1);
    if (Table2->State() == TDataSetState::dsEdit || Table2->State() == TDataSetState::dsInsert) GrabarDatos(Table2);
}

void TfOPROSOLI::Table1AfterPost()
{
    if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(Table1);
    const QString numero = QString::number(Table1->FieldByName(QStringLiteral("NumeroSolicitud"))->AsInteger());
    const TField *proveedor = Table1->FieldByName(QStringLiteral("CodigoProveedor"));
    // Each save of the header copies its supplier to the request's lines, which keep their own
    // column for it. An empty supplier is written as NULL, not as a number.
    TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("UPDATE LSOLICTD SET CodigoProveedor = ")
                                           + (proveedor->IsNull() ? QStringLiteral("NULL") : QString::number(proveedor->AsInteger()))
                                           + QStringLiteral("  WHERE NumeroSolicitud = ") + numero,
                                       QStringLiteral("Database"), QString());
    // The lines' reference follows the header in the same way, so a reference typed in one line is
    // overwritten by the next header save.
    TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("UPDATE LSOLICTD SET NuestraReferencia = ")
                                           + Entrecomillar(TextoCampo(Table1, "NuestraReferencia"))
                                           + QStringLiteral("  WHERE NumeroSolicitud = ") + numero,
                                       QStringLiteral("Database"), QString());
    // The two updates went straight to the database, so the open table must be read again to show
    // them.
    TModuloDatos::RefrescarTabla(Table2);
    RefrescarCabecera();
}

void TfOPROSOLI::RefrescarCabecera()
{
    // Reading Table1 again during an edit would disturb what is being typed. The refresh is then
    // skipped without notice, so callers cannot count on fresh values.
    if (EnEdicionAlguna()) return;
    TModuloDatos::RefrescarTabla(Table1);
}

void TfOPROSOLI::Table1AfterScroll()
{
    MostrarDireccionRecepcion();
    if (fGENEINIC) fGENEINIC->TablaAfterScroll(Table1);
    if (fGENEINIC) {
        // The header's documents are filed under the request number alone, such as "120"; those of
        // a line use number and line, such as "120|3".
        const bool tiene = TModuloDatos::TieneDocumentacionElectronica(
            Table1->TableName(), QString::number(Table1->FieldByName(QStringLiteral("NumeroSolicitud"))->AsInteger()));
        pbDocumentacionElectronica->setIcon(QIcon(tiene ? fGENEINIC->BMPDocElectronicaON : fGENEINIC->BMPDocElectronicaOFF));
    }
}

void TfOPROSOLI::MostrarDireccionRecepcion()
{
    const QString codigo = TextoCampo(Table1, "CodigoDireccionRecepcion");
    // The order of the tests matters: the search runs with the address table open and a code
    // present, and a hit leaves DirRecepcion on the row that the loop below reads.
    const bool hay = DirRecepcion->Active() && !codigo.isEmpty() && DirRecepcion->FindKey({Variant(codigo)});
    const struct
    {
        TDBEdit *control;
        const char *campo;
    } lineas[] = {{ui->RecepcionNombre, "Nombre"},         {ui->RecepcionRazonSocial, "RazonSocial"},
                  {ui->RecepcionDireccion, "Direccion"},   {ui->RecepcionCodigoPostal, "CodigoPostal"},
                  {ui->RecepcionPoblacion, "Poblacion"},   {ui->RecepcionProvincia, "Provincia"},
                  {ui->RecepcionPais, "Pais"}};
    // With no address found the boxes are emptied, so the address of the request shown before does
    // not stay on screen.
    for (const auto &l : lineas) l.control->setText(hay ? TextoCampo(DirRecepcion, l.campo) : QString());
}

// ---- Supplier and reference ----------------------------------------------------------------------

void TfOPROSOLI::EditCodigoProveedorExit(QObject *)
{
    if (Table1->State() != TDataSetState::dsEdit && Table1->State() != TDataSetState::dsInsert) return;
    const QString texto = EditCodigoProveedor->text().trimmed();
    bool esEntero = false;
    const int codigo = texto.toInt(&esEntero);
    // Text such as "12a", or an empty edit, is not a whole number and ends in the same message as
    // an unknown supplier.
    if (esEntero && Proveedor->Active() && Proveedor->FindKey({Variant(codigo)})) {
        // The header keeps its own copy of these values. Copying them replaces whatever was typed
        // in those fields before.
        for (const char *c : {"Nombre", "RazonSocial", "Direccion", "CodigoPostal", "Poblacion", "Provincia", "Pais",
                              "PersonaContacto", "CodigoTransporte", "CodigoFPago"})
            Table1->FieldByName(QString::fromLatin1(c))->SetValue(Proveedor->FieldByName(QString::fromLatin1(c))->Value());
        // Must follow the copy above, since it may replace the supplier's CodigoFPago with that of
        // the series.
        AsignarDatosProveedor();
        if (Table1->State() == TDataSetState::dsInsert) EditNuestraReferencia->setFocus();
        else pbConforme->setFocus();
        return;
    }
    // Lets the user leave a wrong code by pressing cancel; otherwise the message and the returned
    // focus would hold them in the edit.
    if (pbCancelar->hasFocus()) return;
    MensajeSegunSilencio(QStringLiteral("¡ No existe el Proveedor !"));
    EditCodigoProveedor->setFocus();
}

void TfOPROSOLI::OlvidarValoresSerieAjenos()
{
    if (ValoresSerieVigentes(Table1, QStringLiteral("NumeroSolicitud"), m_documentoSerie)) return;
    FormaPagoSerie = 0;
    m_documentoSerie = 0;
}

void TfOPROSOLI::AsignarDatosProveedor()
{
    // Has to come first: otherwise a payment method left from the series of another request could
    // reach this header below.
    OlvidarValoresSerieAjenos();
    // The freight type falls back to the purchasing parameter; the reception address is kept
    // when the supplier has none.
    QString portes = TextoCampo(Proveedor, "TipoPortes");
    if (portes.isEmpty() && MDCompras && MDCompras->Parametros->Active())
        portes = TextoCampo(MDCompras->Parametros, "TipoPortes");
    Table1->FieldByName(QStringLiteral("TipoPortes"))->SetAsString(portes);
    const QString direccion = TextoCampo(Proveedor, "CodigoDireccionRecepcion");
    if (!direccion.isEmpty()) Table1->FieldByName(QStringLiteral("CodigoDireccionRecepcion"))->SetAsString(direccion);
    // The series wins over the supplier: with 30 copied from the supplier and 60 from the series,
    // 60 stays; with 0 from the series, 30 does.
    if (FormaPagoSerie != 0) Table1->FieldByName(QStringLiteral("CodigoFPago"))->SetAsInteger(FormaPagoSerie);
    // A new request starts "Pendiente"; a saved one keeps the state its lines give it.
    if (Table1->State() == TDataSetState::dsInsert)
        Table1->FieldByName(QStringLiteral("EstadoGlobal"))->SetAsString(QStringLiteral("Pendiente"));
    MostrarDireccionRecepcion();
}

bool TfOPROSOLI::CrearSolicitudImportacion(int CodigoProveedor, const std::function<void()> &CamposCabecera)
{
    // The supplier is checked before a number is asked for, so an unknown one ends the import
    // without any question about the series.
    if (!Proveedor->Active() || !Proveedor->FindKey({Variant(CodigoProveedor)})) return false;
    int numero = 0;
    if (!NumeroSolicitudImportacion(numero)) return false;
    // Noted before the other overload appends, because from then on Table1 stands on the new
    // record and its previous position is gone.
    PosicionRegistroDuplicacion = ModuloDatos ? ModuloDatos->PosicionActual(Table1) : QString();
    return CrearSolicitudImportacion(numero, CodigoProveedor, CamposCabecera);
}

void TfOPROSOLI::EditCodigoProveedorDblClick(QObject *)
{
    if (Table1->State() != TDataSetState::dsInsert) {
        try {
            Table1->Edit();
        } catch (const std::exception &) {
            return;
        }
    }
    const Variant elegido = BuscarRegistro(QStringLiteral("PROVEEDR"), 0, QString());
    // Without a choice the result is no filled array and the code stays as it was. The first
    // element is the supplier's code; the rest of the supplier's data comes when the edit is left.
    if (elegido.isArray() && elegido.count() > 0)
        Table1->FieldByName(QStringLiteral("CodigoProveedor"))->SetValue(elegido[0]);
}

void TfOPROSOLI::EditNuestraReferenciaExit(QObject *Sender)
{
    if (Table1->State() != TDataSetState::dsEdit && Table1->State() != TDataSetState::dsInsert) return;
    if (!ValidacionSolicitudOK(Sender ? Sender : EditNuestraReferencia))
        EditNuestraReferencia->setFocus();
}
