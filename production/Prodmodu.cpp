// TMDProduccion: the module, its datasets, its creation and destruction, the list of extension
// hooks, its place as the warehouse's production services, and the inspection reports of
// receipts that are not made here yet.
#include "production/Prodmodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"

// Construction fills the dataset pointers first and publishes the object in ServiciosProduccion
// last, so whoever comes through that pointer finds them assigned. MDProduccion is not set by the
// constructor; the code that creates the module has to assign it. Parametros waits for
// ModuloDatosCreate, a separate step after construction, and destruction withdraws both globals.
TMDProduccion *MDProduccion = nullptr;

const QString TMDProduccion::MetodosExtImplementados;

TMDProduccion::TMDProduccion(QObject *Owner) : TModuloDatosBase(Owner)
{
    setObjectName(QStringLiteral("MDProduccion"));
    Parametros = CrearTabla(QStringLiteral("Parametros"), QStringLiteral("PARAPROD"));
    Parte = CrearTabla(QStringLiteral("Parte"), QStringLiteral("PARTE"));
    Partmat = CrearTabla(QStringLiteral("Partmat"), QStringLiteral("PARTMAT"));
    LPedidoC = CrearTabla(QStringLiteral("LPedidoC"), QStringLiteral("LPEDIDOC"));
    COrden2 = CrearTabla(QStringLiteral("COrden2"), QStringLiteral("CORDEN"));
    Inspeccion = CrearTabla(QStringLiteral("Inspeccion"), QStringLiteral("INSPECC"));
    LInspeccion = CrearTabla(QStringLiteral("LInspeccion"), QStringLiteral("LINSPECC"));
    GamaControl = CrearTabla(QStringLiteral("GamaControl"), QStringLiteral("GCNTROL"));
    LGamaControl = CrearTabla(QStringLiteral("LGamaControl"), QStringLiteral("LGCNTROL"));
    InformeNC = CrearTabla(QStringLiteral("InformeNC"), QStringLiteral("NOCONFM"));
    Bono = CrearTabla(QStringLiteral("Bono"), QStringLiteral("BONO"));
    // Built without CrearTabla because it is a query, so its owner and object name are given here;
    // as a child of the module it is deleted with it.
    MovLote = new TKRMQuery(this);
    MovLote->setObjectName(QStringLiteral("MovLote"));
    OrdenF = CrearTabla(QStringLiteral("OrdenF"), QStringLiteral("ORDENF"));
    UdadInt = CrearTabla(QStringLiteral("UdadInt"), QStringLiteral("UDADINT"));
    UdadExt = CrearTabla(QStringLiteral("UdadExt"), QStringLiteral("UDADEXT"));
    UdadCom = CrearTabla(QStringLiteral("UdadCom"), QStringLiteral("UDADCOM"));
    // The warehouse asks this module from now on.
    ServiciosProduccion = this;
}

TMDProduccion::~TMDProduccion()
{
    // Each global is cleared only while it still points here, so destroying an old instance after
    // a new one has registered leaves the new one in place.
    if (MDProduccion == this) MDProduccion = nullptr;
    if (ServiciosProduccion == this) ServiciosProduccion = nullptr;
}

void TMDProduccion::ModuloDatosCreate(QObject *Sender)
{
    CrearModuloEstandar(Sender, Parametros);
}

bool TMDProduccion::MetodoExtImplementado(const QString &Nombre)
{
    // The colons on both sides force whole-name matches: in a list ":AltaParte:", asking for
    // "Alta" searches ":Alta:" and fails. The comparison is case-sensitive.
    return MetodosExtImplementados.contains(u':' + Nombre + u':');
}

