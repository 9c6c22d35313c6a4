// TMDVRX: its settings, the set-up of each request, the transport with its client
// certificate, the reply report and the certificate check.
#include "fiscal/VRXMODU.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "platform/comlib/CertificadosUsuario.h"
#include "platform/comlib/bcUtilidades.h"
#include "platform/db/Field.h"
#include "sales/Factmodu.h"

#include <memory>

namespace {

// The memo of PARAFACT through the invoicing's parameters.
QString MemoParametros(const QString &Campo)
{
    if (!MDFacturacion || !MDFacturacion->Parametros) return QString();
    const TField *campo = MDFacturacion->Parametros->FindField(Campo);
    return campo ? campo->AsString() : QString();
}

QString ValorDeSeccion(const QString &Memo, const QString &Seccion, const QString &Clave)
{
    QString texto = ObtenerSeccion(Seccion, Memo);
    if (texto.trimmed().isEmpty()) texto = Memo;
    return ObtenerValorParametro(Clave, texto);
}

void PonerCabecera(TPeticionHTTP &Peticion, const QByteArray &Nombre, const QString &Valor)
{
    for (auto &c : Peticion.Cabeceras)
        if (c.first.compare(Nombre, Qt::CaseInsensitive) == 0) {
            c.second = Valor.toUtf8();
            return;
        }
    Peticion.Cabeceras.append({Nombre, Valor.toUtf8()});
}

} // namespace

QString TMDVRX::GetParametroVRX(const QString &Clave)
{
    return ValorDeSeccion(MemoParametros(QStringLiteral("CfgOrganismoTributario")), QStringLiteral("VRX"), Clave);
}

QString TMDVRX::ModalidadFacturacion()
{
    return MemoParametros(QStringLiteral("ModalidadFacturacion"));
}

QString TMDVRX::GetParametroDeCA(const QString &Clave)
{
    return ValorDeSeccion(MemoParametros(QStringLiteral("CfgTransporte")), QStringLiteral("DeCA"), Clave);
}

void TMDVRX::SetVRXRestClientParameters(const QString &Direccion)
{
    RESTRequestVRX = TPeticionHTTP();
    RESTRequestVRX.Direccion = Direccion;
    RESTRequestVRX.Metodo = "POST";
    PonerCabecera(RESTRequestVRX, "Accept", QStringLiteral("*/*"));
    PonerCabecera(RESTRequestVRX, "Content-Type", QStringLiteral("application/json"));
    PonerCabecera(RESTRequestVRX, "CompanyId", GetParametroVRX(QStringLiteral("CompanyId")));
    PonerCabecera(RESTRequestVRX, "InstallationId", GetParametroVRX(QStringLiteral("InstallationId")));
}

void TMDVRX::SetVRXRestClientParameters(const QString &Direccion, const QString &Accion)
{
    const QByteArray anterior = RESTRequestVRX.Metodo;
    RESTRequestVRX = TPeticionHTTP();
    RESTRequestVRX.Direccion = Direccion;
    RESTRequestVRX.Metodo = anterior;
    if (Accion == QLatin1String("Enviar") || Accion == QLatin1String("Reenviar")) RESTRequestVRX.Metodo = "POST";
    else if (Accion == QLatin1String("Actualizar")) RESTRequestVRX.Metodo = "PUT";
    else if (Accion == QLatin1String("Eliminar")) RESTRequestVRX.Metodo = "DELETE";
    PonerCabecera(RESTRequestVRX, "Accept", QStringLiteral("*/*"));
    PonerCabecera(RESTRequestVRX, "Content-Type", QStringLiteral("application/json"));
    PonerCabecera(RESTRequestVRX, "CompanyId", GetParametroDeCA(QStringLiteral("CompanyId")));
}

bool TMDVRX::EjecutarPeticion(QString &Error)
{
    RESTResponseVRX = TRespuestaHTTP();
    TPeticionHTTP peticion = RESTRequestVRX;
    if (ModuloDatos) {
        const QString huella = ServicioEnCurso == QLatin1String("DeCA") ? ModuloDatos->GetHuellaDigitalCertificadoTransporte()
                                                                          : ModuloDatos->GetHuellaDigitalCertificadoOrganismoTributario();
        TCertificadoUsuario certificado;
        QString motivo;
        if (!huella.trimmed().isEmpty() && BuscarCertificadoUsuario(huella, certificado, motivo)) {
            peticion.CertificadoClientePEM = certificado.CertificadoPEM;
            peticion.ClaveClientePEM = certificado.ClavePEM;
        }
    }
    return EnviarPeticionHTTP(peticion, RESTResponseVRX, Error);
}

void TMDVRX::IniciarInforme(const QString &Titulo)
{
    InformeRespuesta = {QStringLiteral("<center><b><font color=\"blue\">") + Titulo + QStringLiteral("</font></b></center>")};
    ErrorEnInforme = false;
}

void TMDVRX::AgregarErrorInforme(const QString &Texto)
{
    InformeRespuesta.append(QStringLiteral("<hr><font color=\"red\"> ---> ") + Texto.toHtmlEscaped() + QStringLiteral("</font><hr>"));
    ErrorEnInforme = true;
}

void TMDVRX::MostrarInforme(const QString &Titulo)
{
    const auto &escala = HooksGenemodu().scaleValue;
    const QString texto = QStringLiteral("<font face=\"Segoe UI\" size=\" %1\">").arg(escala ? escala(2) : 2)
                        + InformeRespuesta.join(QStringLiteral("\r\n")) + QStringLiteral("</font>");
    if (!TModuloDatos::VisorDetalle()) throw ENoDisponible(QStringLiteral("VisualizarDetalle"));
    TModuloDatos::VisorDetalle()(Titulo, texto);
}

void TMDVRX::AgregarError(QString &Mensaje, const QString &Texto)
{
    Mensaje += (Mensaje.isEmpty() ? QStringLiteral("Error: ") : QStringLiteral(" - Error: ")) + Texto;
}

bool TMDVRX::CertificadoValido(const QString &Huella, TDateTime &FechaExpiracion, QString &Mensaje)
{
    Mensaje.clear();
    auto utilidades = std::make_unique<TbcUtilidades>();
    const bool expirado = utilidades->EsCertificadoExpirado(Huella, FechaExpiracion);
    utilidades.reset();
    if (!expirado) return true;
    Mensaje = QStringLiteral("Certificado Expirado o No Válido");
    return false;
}
