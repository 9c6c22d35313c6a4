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
#include "supplier_offers/GrabacionDocumento.h"
#include "supplier_offers/Opromodu.h"
#include "supplier_offers/ValoresSerie.h"

#include "ui_OPROSOLI.h"

namespace {

const QString kNoExisteSerie = QStringLiteral("¡ No existe la Serie !");

QString Campo(TDataSet *d, const char *nombre)
{
    return d->FieldByName(QString::fromLatin1(nombre))->AsString();
}

} // namespace

// ---- Adding --------------------------------------------------------------------------------------

void TfOPROSOLI::AgregarClick(QObject *)
{
    // A new request takes nothing from the series of the one before.
    FormaPagoSerie = 0;
    m_documentoSerie = 0;
    PosicionRegistroDuplicacion = ModuloDatos ? ModuloDatos->PosicionActual(Table1) : QString();
    if (!SeriesSolicitudes()) {
        LabelNumeroSolicitud->setText(QStringLiteral("Nº Solicitud"));
        Table1->Append();
        if (ModuloDatos)
            Table1->FieldByName(QStringLiteral("NumeroSolicitud"))->SetAsInteger(ModuloDatos->ContadorLinea(Table1, 1, -1, -1));
    } else {
        LabelNumeroSolicitud->setText(QStringLiteral("Serie"));
        Table1->Append();
        // The number comes from the series typed, even for a copy of another request.
        Table1->FieldByName(QStringLiteral("NumeroSolicitud"))->SetValue(Variant::null());
    }
    EditNumeroSolicitud->setFocus();
}

void TfOPROSOLI::Table1NewRecord()
{
    const QString direccion = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT TOP 1 Codigo FROM DIRRECEP ORDER BY Codigo"),
                                                                 QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    if (!direccion.isEmpty() && !direccion.startsWith(QLatin1String("Error")))
        Table1->FieldByName(QStringLiteral("CodigoDireccionRecepcion"))->SetAsString(direccion.section(QStringLiteral("\r\n"), 0, 0));
    Table1->FieldByName(QStringLiteral("Fecha"))->SetValue(Variant::fromDateTime(Date()));
    if (ModuloDatos && Agregar->Caption() == QStringLiteral("&Agregar con Duplicación") && !PosicionRegistroDuplicacion.isEmpty()) {
        ModuloDatos->AgregarConDuplicacion(Table1, PosicionRegistroDuplicacion);
    }
    Table1->FieldByName(QStringLiteral("EstadoGlobal"))->SetAsString(QStringLiteral("Pendiente"));
}

// ---- The number ----------------------------------------------------------------------------------

void TfOPROSOLI::CampoClaveExit(QObject *)
{
    const bool conSeries = SeriesSolicitudes();
    if (pbCancelar->hasFocus()) {
        if (conSeries) LabelNumeroSolicitud->setText(QStringLiteral("Nº Solicitud"));
        Table1->Cancel();
        return;
    }
    if (!conSeries) FormaPagoSerie = 0;
    const QString texto = EditNumeroSolicitud->text().trimmed();
    if (texto.isEmpty()) {
        if (!conSeries) {
            Table1->Cancel();
        } else {
            MensajeSegunSilencio(kNoExisteSerie);
            EditNumeroSolicitud->setFocus();
        }
        return;
    }
    TField *numero = Table1->FieldByName(QStringLiteral("NumeroSolicitud"));
    if (LabelNumeroSolicitud->text() == QLatin1String("Serie")) {
        bool esEntero = false;
        const int serie = texto.toInt(&esEntero);
        const QString fila = esEntero ? TModuloDatos::EjecutarSentenciaSQL(
                                            QStringLiteral("SELECT Codigo, FormaPago, ModalidadIVA FROM SERIE WHERE Codigo = ")
                                                + ConvertirVariantEnTexto(Variant(serie), QString()),
                                            QStringLiteral("Database"), QStringLiteral("Silenciosa"))
                                      : QString();
        const int nuevo = !fila.isEmpty() && !fila.startsWith(QLatin1String("Error")) && MDOfProveedor
            ? MDOfProveedor->NuevoNumeroSolicitud(serie)
            : -1;
        if (nuevo == -1) {
            MensajeSegunSilencio(kNoExisteSerie);
            EditNumeroSolicitud->setFocus();
            return;
        }
        FormaPagoSerie = ObtenerElemento(1, fila.section(QStringLiteral("\r\n"), 0, 0), QStringLiteral("|")).toInt();
        m_documentoSerie = 0;
        LabelNumeroSolicitud->setText(QStringLiteral("Nº Solicitud"));
        numero->SetAsInteger(nuevo);
        EditNumeroSolicitud->setFocus();
        return;
    }
    bool esNumero = false;
    const qint64 valor = texto.toLongLong(&esNumero);
    if (!esNumero || valor < 1 || valor > 999999999) {
        MensajeSegunSilencio(QStringLiteral("¡ El valor debe estar entre 1 y 999999999 !"));
        EditNumeroSolicitud->setFocus();
        return;
    }
    const bool comprobar = Table1->State() == TDataSetState::dsInsert
        || (Table1->State() == TDataSetState::dsEdit && elDatoHaCambiado);
    if (comprobar && ModuloDatos && ModuloDatos->ExisteRegistro(Table1, QString::number(valor))) {
        MensajeSegunSilencio(QStringLiteral("¡ Ya existe el registro !"));
        EditNumeroSolicitud->setFocus();
    }
}

// ---- Saving --------------------------------------------------------------------------------------

bool TfOPROSOLI::GrabarCabeceraNueva()
{
    // Each "SI" tries the next number; the question is asked again for as long as the number is
    // taken and the user accepts.
    for (;;) {
        QString motivo;
        try {
            Table1->Post();
            m_documentoSerie = Table1->FieldByName(QStringLiteral("NumeroSolicitud"))->AsInteger();
            return true;
        } catch (const EAbort &) {
            return false;
        } catch (const EOleException &e) {
            motivo = e.Message();
        } catch (const EDatabaseError &e) {
            motivo = e.Message();
        }
        if (!EsErrorClaveDuplicada(motivo)) return false;
        TField *numero = Table1->FieldByName(QStringLiteral("NumeroSolicitud"));
        QString respuesta;
        ConfirmacionSegunSilencio(QStringLiteral("¡La oferta ") + numero->AsString() + QStringLiteral(" ya existe!. ")
                                      + QStringLiteral("¿Desea que se reasigne uno nuevo?"),
                                  QStringLiteral("NO"), respuesta);
        if (respuesta != QLatin1String("SI")) {
            Table1->Cancel();
            return false;
        }
        numero->SetAsInteger(numero->AsInteger() + 1);
    }
}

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
            return;
        } catch (const std::exception &e) {
            // Any other failure reaches the kernel's handler, which tells it; the line stays.
            const QString motivo = ExceptionMessage(e);
            if (!EsErrorClaveDuplicada(motivo) && !EsFalloAcceso(motivo)) throw;
            Table2->Cancel();
            MensajeSegunSilencio(QStringLiteral("¡ El registro ya existe !"));
        }
        DBGrid1->setFocus();
        DBGrid1->SetSelectedIndex(0);
        Table2->Append();
    }
}

void TfOPROSOLI::pbConformeClick(QObject *)
{
    if (Table1->State() == TDataSetState::dsEdit || Table1->State() == TDataSetState::dsInsert) GrabarDatos(Table1);
    if (Table2->State() == TDataSetState::dsEdit || Table2->State() == TDataSetState::dsInsert) GrabarDatos(Table2);
}

void TfOPROSOLI::Table1AfterPost()
{
    if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(Table1);
    const QString numero = QString::number(Table1->FieldByName(QStringLiteral("NumeroSolicitud"))->AsInteger());
    const TField *proveedor = Table1->FieldByName(QStringLiteral("CodigoProveedor"));
    TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("UPDATE LSOLICTD SET CodigoProveedor = ")
                                           + (proveedor->IsNull() ? QStringLiteral("NULL") : QString::number(proveedor->AsInteger()))
                                           + QStringLiteral("  WHERE NumeroSolicitud = ") + numero,
                                       QStringLiteral("Database"), QString());
    TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("UPDATE LSOLICTD SET NuestraReferencia = ")
                                           + Entrecomillar(Campo(Table1, "NuestraReferencia"))
                                           + QStringLiteral("  WHERE NumeroSolicitud = ") + numero,
                                       QStringLiteral("Database"), QString());
    TModuloDatos::RefrescarTabla(Table2);
    RefrescarCabecera();
}

void TfOPROSOLI::RefrescarCabecera()
{
    if (EnEdicionAlguna()) return;
    TModuloDatos::RefrescarTabla(Table1);
}

void TfOPROSOLI::Table1AfterScroll()
{
    MostrarDireccionRecepcion();
    if (fGENEINIC) fGENEINIC->TablaAfterScroll(Table1);
    if (fGENEINIC) {
        const bool tiene = TModuloDatos::TieneDocumentacionElectronica(
            Table1->TableName(), QString::number(Table1->FieldByName(QStringLiteral("NumeroSolicitud"))->AsInteger()));
        pbDocumentacionElectronica->setIcon(QIcon(tiene ? fGENEINIC->BMPDocElectronicaON : fGENEINIC->BMPDocElectronicaOFF));
    }
}

void TfOPROSOLI::MostrarDireccionRecepcion()
{
    const QString codigo = Campo(Table1, "CodigoDireccionRecepcion");
    const bool hay = DirRecepcion->Active() && !codigo.isEmpty() && DirRecepcion->FindKey({Variant(codigo)});
    const struct
    {
        TDBEdit *control;
        const char *campo;
    } lineas[] = {{ui->RecepcionNombre, "Nombre"},         {ui->RecepcionRazonSocial, "RazonSocial"},
                  {ui->RecepcionDireccion, "Direccion"},   {ui->RecepcionCodigoPostal, "CodigoPostal"},
                  {ui->RecepcionPoblacion, "Poblacion"},   {ui->RecepcionProvincia, "Provincia"},
                  {ui->RecepcionPais, "Pais"}};
    for (const auto &l : lineas) l.control->setText(hay ? Campo(DirRecepcion, l.campo) : QString());
}

// ---- Supplier and reference ----------------------------------------------------------------------

void TfOPROSOLI::EditCodigoProveedorExit(QObject *)
{
    if (Table1->State() != TDataSetState::dsEdit && Table1->State() != TDataSetState::dsInsert) return;
    const QString texto = EditCodigoProveedor->text().trimmed();
    bool esEntero = false;
    const int codigo = texto.toInt(&esEntero);
    if (esEntero && Proveedor->Active() && Proveedor->FindKey({Variant(codigo)})) {
        for (const char *c : {"Nombre", "RazonSocial", "Direccion", "CodigoPostal", "Poblacion", "Provincia", "Pais",
                              "PersonaContacto", "CodigoTransporte", "CodigoFPago"})
            Table1->FieldByName(QString::fromLatin1(c))->SetValue(Proveedor->FieldByName(QString::fromLatin1(c))->Value());
        AsignarDatosProveedor();
        if (Table1->State() == TDataSetState::dsInsert) EditNuestraReferencia->setFocus();
        else pbConforme->setFocus();
        return;
    }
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
    OlvidarValoresSerieAjenos();
    // The freight type falls back to the purchasing parameter; the reception address is kept
    // when the supplier has none.
    QString portes = Campo(Proveedor, "TipoPortes");
    if (portes.isEmpty() && MDCompras && MDCompras->Parametros->Active())
        portes = Campo(MDCompras->Parametros, "TipoPortes");
    Table1->FieldByName(QStringLiteral("TipoPortes"))->SetAsString(portes);
    const QString direccion = Campo(Proveedor, "CodigoDireccionRecepcion");
    if (!direccion.isEmpty()) Table1->FieldByName(QStringLiteral("CodigoDireccionRecepcion"))->SetAsString(direccion);
    if (FormaPagoSerie != 0) Table1->FieldByName(QStringLiteral("CodigoFPago"))->SetAsInteger(FormaPagoSerie);
    // A new request starts "Pendiente"; a saved one keeps the state its lines give it.
    if (Table1->State() == TDataSetState::dsInsert)
        Table1->FieldByName(QStringLiteral("EstadoGlobal"))->SetAsString(QStringLiteral("Pendiente"));
    MostrarDireccionRecepcion();
}

bool TfOPROSOLI::CrearSolicitudImportacion(int CodigoProveedor, const std::function<void()> &CamposCabecera)
{
    if (!Proveedor->Active() || !Proveedor->FindKey({Variant(CodigoProveedor)})) return false;
    int numero = 0;
    if (!NumeroSolicitudImportacion(numero)) return false;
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
    if (elegido.isArray() && elegido.count() > 0)
        Table1->FieldByName(QStringLiteral("CodigoProveedor"))->SetValue(elegido[0]);
}

void TfOPROSOLI::EditNuestraReferenciaExit(QObject *Sender)
{
    if (Table1->State() != TDataSetState::dsEdit && Table1->State() != TDataSetState::dsInsert) return;
    if (!ValidacionSolicitudOK(Sender ? Sender : EditNuestraReferencia))
        EditNuestraReferencia->setFocus();
}
