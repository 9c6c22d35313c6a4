// TfFACTFDCA: the reporting service's commands (send or update, re-notify), duplicating a
// DeCA from its stored header and the carrier chosen by search.
#include "sales/FACTFDCA.h"

#include "fiscal/MDVRX.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/TiposCampo.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/Field.h"
#include "sales/FACTFDCADocumentos.h"

namespace {

bool Confirmado(const QString &Pregunta)
{
    QString respuesta;
    ConfirmacionSegunSilencio(Pregunta, QStringLiteral("NO"), respuesta);
    return respuesta == QLatin1String("SI");
}

} // namespace

QString TfFACTFDCA::EnviarDocumentoVRX(const QString &Accion)
{
    QString respuesta;
    {
        CursorEspera espera;
        ServicioVRX().EnviarDocumentoDeCA(NumeroDeCAActual(), Accion, respuesta);
    }
    if (!respuesta.isEmpty()) ServicioVRX().MostrarInformeRespuestaDeCA(respuesta);
    return respuesta;
}

void TfFACTFDCA::pbEnviar_VRXClick(QObject *)
{
    if (NumeroDeCAActual() == 0 || EnEdicion(Table1) || !ValidarDocumentoDeCA()) return;
    const bool enviado = !TextoCampo(Table1, "Id").trimmed().isEmpty();
    if (!Confirmado(enviado ? QStringLiteral("El documento DeCA ya ha sido enviado al servicio de VRX, ¿Desea actualizarlo?")
                            : QStringLiteral("¿Enviar el documento DeCA al servicio de VRX?")))
        return;
    EnviarDocumentoVRX(enviado ? QStringLiteral("Actualizar") : QStringLiteral("Enviar"));
    // The service's identifier shows once stored.
    TModuloDatos::RefrescarTabla(Table1);
}

void TfFACTFDCA::pbEnviar2_NotificacionClick(QObject *)
{
    if (NumeroDeCAActual() == 0 || EnEdicion(Table1) || !ValidarDocumentoDeCA()) return;
    EnviarDocumentoVRX(QStringLiteral("Reenviar"));
}

void TfFACTFDCA::pbDuplicarClick(QObject *)
{
    const int numero = NumeroDeCAActual();
    if (numero == 0 || EnEdicionAlguna()) return;
    bool fallida = false;
    QString fila = TModuloDatos::EjecutarSentenciaSQL(
                       QStringLiteral("SELECT * FROM DECA   WHERE NumeroDocumento = ") + QString::number(numero),
                       QStringLiteral("Database"), QStringLiteral("FormatoINI,PuntoDecimal,rowguidOFF,DelimitadorCRLFMemo=~"), fallida)
                       .section(QStringLiteral("\r\n"), 0, 0);
    if (fallida || fila.isEmpty()) return;
    fila.replace(QStringLiteral("·"), QStringLiteral("\r\n"));
    PosicionRegistroDuplicacion.clear();
    Table1->Append();
    for (const char *campo : {"NombreCargador", "DireccionCargador", "CIFCargador", "NombreTransportista", "CIFTransportista",
                              "MatriculaVehiculo", "MatriculaRemolque", "MatriculaSemiRemolque", "CambioVehiculo",
                              "PermisoCirculacionEspecial", "Observaciones", "CanalNotificacion", "DireccionNotificacion",
                              "NombreNotificacion"}) {
        TField *destino = Table1->FieldByName(QString::fromLatin1(campo));
        QString valor = ObtenerValorParametro(QString::fromLatin1(campo), fila);
        // Only a memo's line breaks were written as "~" by the reading; other texts keep theirs.
        if (EsCampoMemo(destino)) valor.replace(u'~', QStringLiteral("\r\n"));
        destino->SetAsString(valor);
    }
    GrabarCabecera();
}

void TfFACTFDCA::BuscarDatosDBEdit(QObject *)
{
    if (!Table1->Active()) return;
    try {
        if (!EnEdicion(Table1)) Table1->Edit();
    } catch (const std::exception &) {
        return;
    }
    const int codigo = NumeroBuscado(QStringLiteral("TRANSPRT"));
    if (codigo == 0) return;
    const QString transportista = DatosTransportista(QString::number(codigo));
    if (!transportista.isEmpty()) AsignarTransportista(Table1, transportista);
}
