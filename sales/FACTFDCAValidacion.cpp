// TfFACTFDCA: the check of a DeCA before it leaves ("Validación Previa"): the header's
// shipper, logo, carrier, notification, date and plates, then each line's places, goods,
// packages and weight.
#include "sales/FACTFDCA.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"

#include <QFileInfo>

namespace {

const QString kError = QStringLiteral("$Error$ - ");

QString SufijoLinea(int Numero)
{
    return QStringLiteral(" (Documento Aux. N.") + QString::number(Numero) + QStringLiteral(").");
}

} // namespace

QString TfFACTFDCA::InformeValidacionDeCA() const
{
    QStringList informe;
    const auto texto = [this](const char *campo) { return TextoCampo(Table1, QString::fromLatin1(campo)).trimmed(); };
    const auto error = [&informe](const QString &mensaje) { informe << kError + mensaje; };

    if (texto("NombreCargador").isEmpty() || texto("DireccionCargador").isEmpty() || texto("CIFCargador").isEmpty())
        error(QStringLiteral("Los datos del Cargador son obligatorios."));
    if (!TModuloDatos::EsDocumentoNacionalValido(texto("CIFCargador")))
        error(QStringLiteral("El CIF del Cargador no es válido."));
    if (texto("Logo") == QLatin1String("SI") && !QFileInfo(LogotipoEmpresaActual).isFile())
        informe << QStringLiteral("$Warning$ - El Logotipo de la empresa no existe (") + LogotipoEmpresaActual + QStringLiteral(").");
    if (texto("NombreTransportista").isEmpty() || texto("CIFTransportista").isEmpty())
        error(QStringLiteral("Los datos del Transportista son obligatorios."));
    if (!TModuloDatos::EsDocumentoNacionalValido(texto("CIFTransportista")))
        error(QStringLiteral("El CIF del Transportista no es válido."));
    if (texto("CanalNotificacion").isEmpty()) error(QStringLiteral("El Canal de Notificación es un dato obligatorio."));
    if (texto("DireccionNotificacion").isEmpty()) error(QStringLiteral("La Dirección de Notificación es un dato obligatorio."));
    const TField *fecha = Table1->FieldByName(QStringLiteral("FechaTransporte"));
    if (fecha->IsNull() || !(fecha->AsDateTime() > EncodeDate(1890, 1, 1))) error(QStringLiteral("La Fecha del Envío es incorrecta."));
    if (texto("MatriculaVehiculo").isEmpty()) error(QStringLiteral("La Matrícula del Vehículo es un dato obligatorio."));
    if (texto("MatriculaRemolque").isEmpty() != texto("MatriculaSemiRemolque").isEmpty())
        error(QStringLiteral("Las matrículas de Remolque y SemiRemolque deben ser informadas ambas o ninguna."));

    if (Table2->Active()) {
        const TBookmark marca = Table2->GetBookmark();
        for (Table2->First(); !Table2->Eof(); Table2->Next()) {
            const auto linea = [this](const char *campo) { return TextoCampo(Table2, QString::fromLatin1(campo)).trimmed(); };
            const QString sufijo = SufijoLinea(Table2->FieldByName(QStringLiteral("NumeroDocumentoAux"))->AsInteger());
            const double peso = Table2->FieldByName(QStringLiteral("Peso"))->AsFloat();
            if (linea("LugarOrigenEnvio").isEmpty()) error(QStringLiteral("El Origen del Envío es un dato obligatorio") + sufijo);
            if (linea("LugarDestinoEnvio").isEmpty()) error(QStringLiteral("El Destino del Envío es un dato obligatorio") + sufijo);
            if (linea("NaturalezaMercancia").isEmpty())
                error(QStringLiteral("La Naturaleza del Envío es un dato obligatorio") + sufijo);
            if (Table2->FieldByName(QStringLiteral("NumeroBultos"))->AsInteger() < 0)
                error(QStringLiteral("El valor del Número de Bultos no puede ser negativo") + sufijo);
            if (peso == 0 && linea("MagnitudAlternativa").isEmpty())
                error(QStringLiteral("Debe indicar el Peso o la Magnitud Alternativa") + sufijo);
            if (peso < 0) error(QStringLiteral("El valor del Peso no puede ser negativo") + sufijo);
        }
        if (Table2->BookmarkValid(marca)) Table2->GotoBookmark(marca);
    }
    return informe.join(QStringLiteral("\r\n"));
}

bool TfFACTFDCA::ValidarDocumentoDeCA()
{
    const QString informe = InformeValidacionDeCA();
    if (informe.isEmpty()) {
        MensajeInformacionSegunSilencio(QStringLiteral("El documento es válido"));
        return true;
    }
    // Warnings count too: a DeCA with any finding does not leave.
    if (fGENEINIC) fGENEINIC->VerDetalleListaErrores(informe, QStringLiteral("Informe de validación previa del documento DeCA"));
    return false;
}

void TfFACTFDCA::pbValidarClick(QObject *)
{
    if (EnEdicion(Table1)) {
        MensajeInformacionSegunSilencio(QStringLiteral("Debe guardar los datos antes de validarlos"));
        return;
    }
    ValidarDocumentoDeCA();
}
