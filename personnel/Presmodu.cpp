// TMDPresencia: the module, its components, its creation and destruction, and the extension
// hooks.
#include "personnel/Presmodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "personnel/PresmodX.h"
#include "personnel/Serial2.h"

TMDPresencia *MDPresencia = nullptr;

TMDPresencia::TMDPresencia(QObject *Owner) : TModuloDatosBase(Owner)
{
    setObjectName(QStringLiteral("MDPresencia"));
    Parametros = CrearTabla(QStringLiteral("Parametros"), QStringLiteral("PARAPRES"));
    // The terminals are polled: no message handler, errors through the module's handler.
    Serial1 = new TSerial(this);
    Serial1->setObjectName(QStringLiteral("Serial1"));
    Serial1->RxEventMode = rxMessage;
    Serial1->MessageStartChar = 0;
    Serial1->MessageAppendCount = 1;
    Serial1->NotifyErrors = neEvent;
    Serial1->OnError = [this](TSerial *s) { Serial1Error(s); };
    Lectura = CrearTabla(QStringLiteral("Lectura"), QStringLiteral("LECTURA"));
    Lectura->SetOnFilterRecord([this](TDataSet *d, bool &a) { LecturaFilterRecord(d, a); });
    Marcaje = CrearTabla(QStringLiteral("Marcaje"), QStringLiteral("MARCAJE"));
    Temporal = CrearTabla(QStringLiteral("Temporal"), QString());
    Horario = CrearTabla(QStringLiteral("Horario"), QStringLiteral("HORARIO"));
    Parte = CrearTabla(QStringLiteral("Parte"), QStringLiteral("PARTE"));
    GControl = CrearTabla(QStringLiteral("GControl"), QStringLiteral("GCNTROL"));
    Proceso = CrearTabla(QStringLiteral("Proceso"), QStringLiteral("PROCESO"));
    Diario = CrearTabla(QStringLiteral("Diario"), QStringLiteral("MARCAJE"));
    TemporalIncidencias = CrearTabla(QStringLiteral("TemporalIncidencias"), QString());
    Bono = CrearTabla(QStringLiteral("Bono"), QStringLiteral("BONO"));
    Partef = CrearTabla(QStringLiteral("Partef"), QStringLiteral("PARTEF"));
    UInterna = CrearTabla(QStringLiteral("UInterna"), QStringLiteral("UDADINT"));
    auto consulta = [this](const char *nombre) {
        auto *q = new TKRMQuery(this);
        q->setObjectName(QString::fromLatin1(nombre));
        return q;
    };
    Query = consulta("Query");
    DiarioIncidencias = consulta("DiarioIncidencias");
    QryMarcaje = consulta("QryMarcaje");
}

TMDPresencia::~TMDPresencia()
{
    MDPresenciaDestroy(this);
    if (MDPresencia == this) MDPresencia = nullptr;
}

void TMDPresencia::ModuloDatosCreate(QObject *Sender)
{
    ControlComunicacionesConfigurado = false;
    if (CrearModuloEstandar(Sender, Parametros)) {
        // The attendance tables exist from the first activation on; the operations open them.
        TKRMTable calendario;
        calendario.SetTableName(QStringLiteral("CALENOPE"));
        for (TKRMTable *t : {Lectura, Marcaje, Horario, &calendario}) {
            if (AbrirEIniciarTabla(t)) t->Close();
        }
    }
    CalculoInicializado = false;
}

void TMDPresencia::MDPresenciaDestroy(QObject *)
{
    DesconectarPuerto();
}

bool TMDPresencia::MetodoExtImplementado(const QString &Nombre) const
{
    return presencia::MetodosExtImplementados.contains(u':' + Nombre + u':', Qt::CaseSensitive);
}
