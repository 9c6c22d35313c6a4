// TfFACTFDCA: the lines (a new line, the grid's commands, the line check that reads and fills
// in the auxiliary document, deleting a line) and adding an auxiliary document as a line of
// the DeCA shown or of a new one.
#include "sales/FACTFDCA.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"
#include "sales/FACTFDCADocumentos.h"

namespace {

const QString kColumnaNumero = QStringLiteral("NumeroDocumentoAux");

// The line filled from its auxiliary document's values.
void RellenarLinea(TKRMTable *Lineas, const TipoDocumentoAux &Tipo, int Numero, const QString &Documento)
{
    Lineas->FieldByName(QStringLiteral("Peso"))->SetAsFloat(PesoDocumento(Documento));
    Lineas->FieldByName(QStringLiteral("NumeroBultos"))->SetAsInteger(BultosDocumento(Documento));
    Lineas->FieldByName(QStringLiteral("LugarOrigenEnvio"))->SetAsString(LugarOrigen(DatosEmpresa()));
    Lineas->FieldByName(QStringLiteral("LugarDestinoEnvio"))->SetAsString(LugarDocumento(Documento));
    Lineas->FieldByName(QStringLiteral("NaturalezaMercancia"))->SetAsString(NaturalezaMercancia(Tipo, Numero));
}

} // namespace

void TfFACTFDCA::Table2NewRecord()
{
    DBGrid1->SetSelectedIndex(0);
    Table2->FieldByName(QStringLiteral("NumeroDocumento"))->SetValue(Table1->FieldByName(QStringLiteral("NumeroDocumento"))->Value());
    if (ModuloDatos && Agregar->Caption() == QStringLiteral("&Agregar con Duplicación") && !PosicionRegistroDuplicacion.isEmpty())
        ModuloDatos->AgregarConDuplicacion(Table2, PosicionRegistroDuplicacion);
    Table2->FieldByName(QStringLiteral("TipoDocumentoAux"))->SetAsString(kTipoAlbaran);
}

void TfFACTFDCA::DBGrid1Enter()
{
    if (!EnEdicion(Table1)) return;
    GrabarDatos(Table1);
    if (EnEdicion(Table1)) return;
    DBGrid1->setFocus();
    DBGrid1->SetSelectedIndex(0);
}

void TfFACTFDCA::DBGrid1DblClick()
{
    const TField *campo = DBGrid1->SelectedField();
    if (!campo || !Table1->Active() || TModuloDatos::EsTablaVacia(Table1)) return;
    const QString nombre = campo->FieldName();
    if (nombre == kColumnaNumero) {
        const TipoDocumentoAux *tipo = TipoPorNombre(TextoCampo(Table2, "TipoDocumentoAux"));
        if (!tipo) return;
        Table2->Edit();
        const int numero = NumeroBuscado(tipo->tabla);
        if (numero != 0) Table2->FieldByName(kColumnaNumero)->SetAsInteger(numero);
        return;
    }
    // The places are long texts: they are edited in the text editor.
    const bool origen = nombre == QLatin1String("LugarOrigenEnvio");
    if (!fGENEINIC || (!origen && nombre != QLatin1String("LugarDestinoEnvio"))) return;
    const QString texto = fGENEINIC->EditarTexto(
        origen ? QStringLiteral("Titulo=Lugar Origen del Envío") : QStringLiteral("Titulo=Lugar Destino del Envío"), campo->AsString());
    if (texto.isEmpty()) return;
    Table2->Edit();
    Table2->FieldByName(nombre)->SetAsString(texto);
}

bool TfFACTFDCA::ValidarLineaDeCA(bool DesdeGrabacion)
{
    if (!EnEdicion(Table2) || EnEdicion(Table1) || pbCancelar->hasFocus()) return true;
    const TField *columna = DBGrid1->SelectedField();
    const bool columnaNumero = columna && columna->FieldName() == kColumnaNumero;
    if (columnaNumero || DesdeGrabacion) {
        const int numero = Table2->FieldByName(kColumnaNumero)->AsInteger();
        if (numero == 0) {
            MensajeSegunSilencio(QStringLiteral("¡El Número de Documento Auxiliar es un dato obligatorio!"));
            return false;
        }
        const TipoDocumentoAux *tipo = TipoPorNombre(TextoCampo(Table2, "TipoDocumentoAux"));
        const QString documento = tipo ? LeerDocumentoAux(*tipo, numero) : QString();
        if (documento.isEmpty()) {
            MensajeSegunSilencio(QStringLiteral("¡El documento auxiliar N. ") + QString::number(numero) + QStringLiteral(" no existe!"));
            return false;
        }
        if (columnaNumero) RellenarLinea(Table2, *tipo, numero, documento);
    }
    if (columna && columna->FieldName() == QLatin1String("TipoDocumentoAux")
        && !TModuloDatos::ValidacionPickList(DBGrid1, Table2->FieldByName(QStringLiteral("TipoDocumentoAux"))))
        return false;
    return true;
}

void TfFACTFDCA::EliminarLinea()
{
    if (EnEdicion(Table2) || TModuloDatos::EsTablaVacia(Table2)) return;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("Esta seguro de querer eliminar la linea?"), QStringLiteral("NO"), respuesta);
    if (respuesta != QLatin1String("SI")) return;
    try {
        Table2->Delete();
    } catch (const std::exception &) {
        MensajeSegunSilencio(QStringLiteral("No ha sido posible eliminar la linea."));
    }
}

// ---- Adding an auxiliary document ------------------------------------------------------------------

void TfFACTFDCA::AgregarDocumentoAux(int NumeroDocumentoAux, const QString &Modo)
{
    const TipoDocumentoAux *tipo = TipoDeModo(Modo);
    if (!tipo || !Table1->Active()) return;
    int numero = NumeroDocumentoAux;
    if (numero == 0) numero = NumeroBuscado(tipo->tabla, true);
    if (numero == 0) return;
    const QString documento = LeerDocumentoAux(*tipo, numero);

    if (Modo.contains(QLatin1String("NuevoDeCA"))) {
        const QString transportista = DatosTransportista(ObtenerValorParametro(QStringLiteral("CodigoTransporte"), documento));
        if (EnEdicion(Table2)) Table2->Cancel();
        if (EnEdicion(Table1)) Table1->Cancel();
        PosicionRegistroDuplicacion.clear();
        Table1->Append();
        Table1->FieldByName(QStringLiteral("FechaTransporte"))->SetValue(Variant::fromDateTime(Date()));
        AsignarTransportista(Table1, transportista);
        if (!GrabarCabecera()) return;
    }
    if (TModuloDatos::EsTablaVacia(Table1)) return;
    if (EnEdicion(Table1) && !GrabarCabecera()) return;
    if (EnEdicion(Table2)) Table2->Cancel();

    PosicionRegistroDuplicacion.clear();
    Table2->Append();
    Table2->FieldByName(QStringLiteral("NumeroDocumento"))->SetAsInteger(NumeroDeCAActual());
    Table2->FieldByName(QStringLiteral("TipoDocumentoAux"))->SetAsString(tipo->tipo);
    Table2->FieldByName(kColumnaNumero)->SetAsInteger(numero);
    RellenarLinea(Table2, *tipo, numero, documento);
    // The line check runs in the post; a line it refuses is not kept.
    try {
        Table2->Post();
    } catch (const EAbort &) {
        Table2->Cancel();
    } catch (const std::exception &) {
        Table2->Cancel();
        MensajeSegunSilencio(QStringLiteral("La linea no ha sido grabada."));
    }
}

void TfFACTFDCA::pbImportar_DocumentoAuxClick(QObject *)
{
    if (!fGENEINIC) return;
    const QString tipo = fGENEINIC->SeleccionOpciones(
        QStringLiteral("Titulo=Tipo de Documento Auxiliar\r\nFormato=0,0,300,0\r\nOpciones=XXX"),
        kTipoAlbaran + QStringLiteral("\r\n") + kTipoConsignacion + QStringLiteral("\r\n") + kTipoCompras);
    if (!TipoPorNombre(tipo.trimmed())) return;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Desea crear un nuevo documento DeCA? (Si responde NO, el documento auxiliar se "
                                             "agregará al documento DeCA actual)"),
                              QStringLiteral("NO"), respuesta);
    const QString modo = (respuesta == QLatin1String("NO") ? QStringLiteral("AgregarDocumentoAux") : QStringLiteral("NuevoDeCA"))
        + u',' + tipo.trimmed();
    AgregarDocumentoAux(0, modo);
}
