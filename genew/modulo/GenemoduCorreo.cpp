// What sending a document by e-mail needs of the data module: the user's or the company's
// e-mail configuration, the default subject, body and signatures of a document e-mail, the
// stored texts of TEXTO, and opening the mail program, a web page with the user's own programs
// or the CRM web page.
#include "genew/modulo/Genemodu.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/GenemoduDialogos.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"
#include "platform/ui/AperturaExterna.h"

#include <QUrl>
#include "platform/rtl/Crlf.h"

namespace {


// The keys of the configuration in the order of the result; the two confirmations are not
// part of the bulk set.
QStringList ClavesCorreo(bool masivo)
{
    QStringList claves = {QStringLiteral("ClienteSMTP"), QStringLiteral("ServidorSMTP"),
                          QStringLiteral("CodigoUsuarioSMTP"), QStringLiteral("ClaveAccesoSMTP"),
                          QStringLiteral("PuertoSSL"), QStringLiteral("NivelSeguridad"),
                          QStringLiteral("CuentaSMTPCopiasDocumentos")};
    if (!masivo) claves << QStringLiteral("SolicitarConfirmacionEntrega") << QStringLiteral("SolicitarConfirmacionLectura");
    claves << QStringLiteral("CuentaFromSMTP");
    if (masivo)
        for (QString &c : claves) c += QStringLiteral("(Masivo)");
    return claves;
}

bool EsConfirmacion(const QString &clave)
{
    return clave.startsWith(QLatin1String("SolicitarConfirmacion"));
}

// A text column of the company's general parameters; empty while they are not open.
QString Parametro(const QString &campo)
{
    TKRMTable *p = ModuloDatos ? ModuloDatos->ParamGenerales : nullptr;
    if (!p || !p->Active()) return QString();
    const TField *f = p->FindField(campo);
    return f ? f->AsString() : QString();
}

// Every "$name$" of the name=value lines replaced by its value.
QString SustituirVariables(QString texto, const QString &Variables)
{
    for (const QString &linea : generuti::LeerLineas(Variables)) {
        const int igual = linea.indexOf(u'=');
        if (igual <= 0) continue;
        texto.replace(u'$' + linea.left(igual) + u'$', linea.mid(igual + 1));
    }
    return texto;
}

// A column of the TEXTO row of the code; empty when there is none.
QString ColumnaTexto(const QString &columna, const QString &codigo)
{
    const QString r = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT ") + columna
                                                            + QStringLiteral(" FROM TEXTO WHERE Codigo = ") + Entrecomillar(codigo),
                                                        QStringLiteral("Database"), QStringLiteral("DelimitadorCRLFMemo=\r\n"));
    return genemodu::EsTextoError(r) ? QString() : r;
}

// The first key value of a search's answer; empty for none.
QString PrimerValor(const Variant &v)
{
    if (v.isNullOrEmpty()) return QString();
    return v.isArray() ? (v.count() > 0 ? v[0].toString() : QString()) : v.toString();
}

} // namespace

QString TModuloDatos::GetTextoFromTEXTO(const QString &Codigo)
{
    // A memo hands its whole text over, each line ended by a line break: a code has none.
    QString codigo = Codigo.trimmed();
    QString texto = codigo.isEmpty() ? QString() : ColumnaTexto(QStringLiteral("Texto"), codigo);
    if (codigo.isEmpty() || texto.isEmpty()) {
        const auto &buscar = HooksGenemodu().buscarRegistroConFiltroYDato;
        if (!buscar) throw ENoDisponible(QStringLiteral("BuscarRegistroConFiltroYDato"));
        codigo = PrimerValor(buscar(QStringLiteral("TEXTO"), 0, QString(), codigo, QString()));
        if (codigo.isEmpty()) return QString();
        texto = ColumnaTexto(QStringLiteral("Texto"), codigo);
    }
    if (ColumnaTexto(QStringLiteral("Tipo"), codigo) == QLatin1String("Plantilla")) return CumplimentarTexto(codigo);
    return texto;
}

void TModuloDatos::AbrirURLWebCRM(const QString &Url, const QString &CodigoDestinatario)
{
    const auto &mostrar = DialogosModulo().mostrarPaginaWebCRM;
    if (!mostrar) throw ENoDisponible(QStringLiteral("TfGENEWCRM"));
    mostrar(Url, CodigoDestinatario);
}

QString TModuloDatos::GetCfgCorreoElectronico(int CodUsuario, const QString &Opciones)
{
    const QStringList claves = ClavesCorreo(Opciones.contains(QLatin1String("Masivo")));
    QStringList valores;
    bool propia = false;
    for (const QString &c : claves) {
        valores << LeerConfiguracionUsuario(CodUsuario, c, QString());
        propia = propia || !valores.last().isEmpty();
    }
    const QString memo = propia ? QString() : Parametro(QStringLiteral("CfgCorreoElectronico"));
    QStringList lineas;
    for (int i = 0; i < claves.size(); ++i) {
        QString valor = propia ? valores[i] : ObtenerValorParametro(claves[i], memo);
        if (propia && valor.isEmpty() && EsConfirmacion(claves[i])) valor = QStringLiteral("NO");
        lineas << claves[i] + u'=' + valor;
    }
    return lineas.join(kCRLF);
}

QString TModuloDatos::GetFirmaAsuntoEMailPorDefecto()
{
    return u'(' + NombreEmpresaActual + u')';
}

QString TModuloDatos::GetFirmaTextoEMailPorDefecto()
{
    QString razon = Parametro(QStringLiteral("RazonSocial"));
    if (razon.isEmpty()) razon = NombreEmpresaActual;
    return QStringLiteral("Atentamente,") + kCRLF + kCRLF + razon + kCRLF + Parametro(QStringLiteral("Direccion")) + kCRLF
        + Parametro(QStringLiteral("CodigoPostal")) + QStringLiteral(" - ") + Parametro(QStringLiteral("Poblacion")) + kCRLF
        + Parametro(QStringLiteral("Provincia")) + kCRLF + kCRLF + QStringLiteral("Tfno: ")
        + Parametro(QStringLiteral("Telefono")) + QStringLiteral("  FAX: ") + Parametro(QStringLiteral("FAX"));
}

QString TModuloDatos::GetAsuntoEMailEnvioDocs(const QString &Variables)
{
    const QString tipo = ObtenerValorParametro(QStringLiteral("TipoDocumento"), Variables);
    const bool masculino = tipo == QStringLiteral("Albarán") || tipo == QLatin1String("Pedido");
    const QString asunto = (masculino ? QStringLiteral("Nuestro") : QStringLiteral("Nuestra"))
        + QStringLiteral(" $TipoDocumento$ N.$NumeroDocumento$ de Fecha $FechaDocumento$ ") + GetFirmaAsuntoEMailPorDefecto();
    return SustituirVariables(asunto, Variables);
}

QString TModuloDatos::GetTextoEMailEnvioDocs(const QString &Variables)
{
    QString texto = Parametro(QStringLiteral("TextoEMailEnvioDocs"));
    if (texto.isEmpty())
        texto = QStringLiteral("Adjunto le remitimos Nuestro Documento de $TipoDocumento$ N.$NumeroDocumento$ de Fecha "
                               "$FechaDocumento$")
            + kCRLF + kCRLF + QStringLiteral("$FirmaEmpresa$");
    texto = SustituirVariables(texto, Variables);
    texto.replace(QStringLiteral("$FirmaEmpresa$"), GetFirmaTextoEMailPorDefecto());
    texto.remove(QStringLiteral("$InformacionVerificacionFirma$") + kCRLF + kCRLF);
    texto.remove(QStringLiteral("$PublicidadKRM$"));
    return texto;
}

bool TModuloDatos::AbrirCorreoElectronico(const QString &Direccion)
{
    // The address is the link's path: a "?" in it cannot add fields (attachments) to the
    // new message.
    QUrl enlace;
    enlace.setScheme(QStringLiteral("mailto"));
    enlace.setPath(Direccion.trimmed());
    return AbrirConProgramaDelUsuario(enlace.toString(QUrl::FullyEncoded));
}

bool TModuloDatos::AbrirPaginaWeb(const QString &Direccion)
{
    // Only web and mail addresses are handed over: a stored address never opens a local
    // program or file.
    QString texto = Direccion.trimmed();
    QUrl url(texto, QUrl::StrictMode);
    if (url.scheme().isEmpty()) url = QUrl(QStringLiteral("http://") + texto, QUrl::StrictMode);
    static const QStringList esquemas = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto")};
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || !esquemas.contains(esquema) || (esquema != QLatin1String("mailto") && url.host().isEmpty()))
        return false;
    return AbrirConProgramaDelUsuario(url.toString(QUrl::FullyEncoded));
}
