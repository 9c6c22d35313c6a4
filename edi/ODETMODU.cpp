// TMDOdette: the module, its components, its creation (with the extension module) and
// destruction, the hook check, the platform's access key; the sender of documents to the
// document-exchange platform.
#include "edi/ODETMODU.h"

#include "edi/ODETMODX.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicRutinas.h"
#include "genew/modulo/GenemoduAlmacenCertificados.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/comlib/CifradoSecretos.h"
#include "platform/db/Field.h"

#include <QCoreApplication>

TMDOdette *MDOdette = nullptr;

namespace {

TKRMQuery *CrearQuery(QObject *Owner, const QString &Nombre)
{
    auto *q = new TKRMQuery(Owner);
    q->setObjectName(Nombre);
    return q;
}

} // namespace

TMDOdette::TMDOdette(QObject *Owner) : TModuloDatosBase(Owner)
{
    setObjectName(QStringLiteral("MDOdette"));
    Parametros = CrearTabla(QStringLiteral("Parametros"), QStringLiteral("PARAODET"));
    Pedido = CrearTabla(QStringLiteral("Pedido"), QStringLiteral("PEDIDO"));
    LPedido = CrearTabla(QStringLiteral("LPedido"), QStringLiteral("LPEDIDO"));
    QueryAlbaranEDI = CrearQuery(this, QStringLiteral("QueryAlbaranEDI"));
    QueryFacturaEDI = CrearQuery(this, QStringLiteral("QueryFacturaEDI"));
    QueryPedidoEDI = CrearQuery(this, QStringLiteral("QueryPedidoEDI"));
    // A clear access key typed or left in the row is stored encrypted from its next post on.
    Parametros->BeforePost = [](TDataSet *DataSet) {
        TField *clave = DataSet->FindField(QStringLiteral("ClaveAccesoTESKANET"));
        const QString valor = clave ? clave->AsString() : QString();
        if (!valor.isEmpty() && !EsSecretoCifrado(valor)) clave->SetAsString(CifrarSecreto(valor));
        // The EDI providers' passwords and keys of CfgEDI, likewise.
        if (TField *cfg = DataSet->FindField(QStringLiteral("CfgEDI"))) {
            const QString texto = cfg->AsString();
            const QString cifrado = CfgEDIConClavesCifradas(texto);
            if (cifrado != texto) cfg->SetAsString(cifrado);
        }
    };
}

TMDOdette::~TMDOdette()
{
    if (MDOdette == this) MDOdette = nullptr;
}

void TMDOdette::ModuloDatosCreate(QObject *Sender)
{
    CrearModuloEstandar(Sender, Parametros);
    InstalarAlmacenCertificadosDelUsuario();
    // One extension module at a time: a second one would only replace the global and leave
    // the first without use until the company changes.
    if (MDOdetteExt) return;
    auto *extension = new TMDOdetteExt(QCoreApplication::instance());
    MDOdetteExt = extension;
    extension->ModuloDatosCreate(extension);
}

bool TMDOdette::MetodoExtImplementado(const QString &NombreMetodo) const
{
    // No hook has the empty name, even where two listed names meet ("...:" + ":...").
    return !NombreMetodo.isEmpty() &&
           TMDOdetteExt::MetodosImplementados.contains(u':' + NombreMetodo + u':', Qt::CaseSensitive);
}

QString TMDOdette::Parametro(const QString &Columna) const
{
    return TextoCampoSiExiste(Parametros, Columna);
}

QString TMDOdette::ClaveAccesoTeskaNet() const
{
    return DescifrarSecreto(Parametro(QStringLiteral("ClaveAccesoTESKANET")));
}

QString TMDOdette::CarpetaDocumentosTeskaNet()
{
    TModuloDatos::RefrescarTabla(Parametros, QStringLiteral("Apertura/Cierre"));
    return Parametro(QStringLiteral("CarpetaDocumentosTESKANET")).trimmed();
}

void TMDOdette::EnviarDocumentoConProgreso(const QString &Titulo, const QString &TipoDocumento, int NumeroDocumento)
{
    MostrarProgreso(QStringLiteral("ON"), Titulo, QStringLiteral("Enviando documento..."), QString());
    struct Cierre
    {
        const QString &titulo;
        ~Cierre() { MostrarProgreso(QStringLiteral("OFF"), titulo, QString(), QString()); }
    } cierre{Titulo};
    QString error;
    EnviarDocumentoTeskaNet(TipoDocumento, NumeroDocumento, error, QString(), 0);
    if (!error.isEmpty()) MensajeSegunSilencio(error);
}
