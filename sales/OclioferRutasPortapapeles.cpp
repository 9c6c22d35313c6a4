// TfOCLIOFER: copy and paste of the operations and components of one auxiliary route into
// another through the pop-up menu of the route panel. "Copiar" remembers the route; a paste
// adds its rows to the current route through the form's tables, so every row passes the
// route checks and what follows a post. Pasted rows keep their numbers: a number the route
// already uses is reported and skipped, and the paste goes on.
#include "sales/Ocliofer.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/MenuItem.h"
#include "sales/OclioferRutasComun.h"

namespace {

// A second view of a route table on the rows of one route.
void RangoRutaCopiada(TKRMTable *Tabla, const QString &Documento, const QString &Articulo, const QString &Ruta)
{
    if (!Tabla->Active()) Tabla->Open();
    Tabla->SetRange({TVarRec(Documento), TVarRec(Articulo), TVarRec(Ruta)}, {TVarRec(Documento), TVarRec(Articulo), TVarRec(Ruta)});
}

// The time-entry mode set for as long as the object lives.
class ModoTiempos
{
public:
    ModoTiempos(QString &Modo, const QString &Temporal) : m_modo(Modo), m_anterior(Modo) { m_modo = Temporal; }
    ~ModoTiempos() { m_modo = m_anterior; }
    ModoTiempos(const ModoTiempos &) = delete;
    ModoTiempos &operator=(const ModoTiempos &) = delete;

private:
    QString &m_modo;
    QString m_anterior;
};

} // namespace

void TfOCLIOFER::CopiarOperacionesyComponentes1Click(QObject *)
{
    if (!Table11->Active() || TModuloDatos::EsTablaVacia(Table11)) return;
    NumeroDocumentoCopia = TextoCampo(Table11, QStringLiteral("NumeroDocumento"));
    CodigoArticuloCopia = TextoCampo(Table11, QStringLiteral("CodigoArticulo"));
    CodigoRutaCopia = TextoCampo(Table11, QStringLiteral("CodigoRuta"));
    for (TMenuItem *i : {PegarOperacionesyComponentes1, PegarOperaciones1, PegarComponentes1}) i->SetEnabled(true);
}

void TfOCLIOFER::PopupMenuAux1Popup(QObject *)
{
    // The warehouse module program pastes only components.
    const bool almacen = EsProgramaEnEjecucion(QStringLiteral("TOVRELK.EXE"));
    PegarOperacionesyComponentes1->SetVisible(!almacen);
    PegarOperaciones1->SetVisible(!almacen);
}

void TfOCLIOFER::PegarOperacionesyComponentes1Click(QObject *)
{
    PegarOperacionesRutaAuxiliar();
    PegarComponentesRutaAuxiliar();
}

void TfOCLIOFER::PegarOperaciones1Click(QObject *)
{
    PegarOperacionesRutaAuxiliar();
}

void TfOCLIOFER::PegarComponentes1Click(QObject *)
{
    PegarComponentesRutaAuxiliar();
}

void TfOCLIOFER::PegarOperacionesRutaAuxiliar()
{
    if (NumeroDocumentoCopia.isEmpty() || !Table11->Active()) return;
    // The copied times are hours already.
    ModoTiempos centesimal(SexagesimalOCentesimal, QStringLiteral("Centesimal"));
    if (EnEdicion(Table12)) Table12->Cancel();
    const auto clave = [this](const char *Campo) { return TextoCampo(Table11, QString::fromLatin1(Campo)); };
    RangoRutaCopiada(Operacion, NumeroDocumentoCopia, CodigoArticuloCopia, CodigoRutaCopia);
    for (Operacion->First(); !Operacion->Eof(); Operacion->Next()) {
        // A line without route gets one when the first row starts: the key is read then.
        if (!rutasaux::AgregarFilaRuta(Table12, Operacion, clave("NumeroDocumento"), clave("CodigoArticulo"), clave("CodigoRuta"), [this] {
                for (const char *c : {"NumeroDocumento", "CodigoArticulo", "CodigoRuta"})
                    Table12->FieldByName(QString::fromLatin1(c))->SetAsString(TextoCampo(Table11, QString::fromLatin1(c)));
            }))
            MensajeSegunSilencio(QStringLiteral("¡Se ha producido un error al grabar la operación ")
                                 + TextoCampo(Operacion, QStringLiteral("NumeroOperacion")) + QStringLiteral("!"));
    }
    // The alternatives keep their operation's number: they go under this route's operation.
    if (EnEdicion(Table14)) Table14->Cancel();
    RangoRutaCopiada(OpAlternativa, NumeroDocumentoCopia, CodigoArticuloCopia, CodigoRutaCopia);
    for (OpAlternativa->First(); !OpAlternativa->Eof(); OpAlternativa->Next()) {
        const QString numero = TextoCampo(OpAlternativa, QStringLiteral("NumeroOperacion"));
        const bool operacion = Table12->FindKey({Variant(clave("NumeroDocumento")), Variant(clave("CodigoArticulo")),
                                                 Variant(clave("CodigoRuta")), Variant(numero.toInt())});
        if (!operacion
            || !rutasaux::AgregarFilaRuta(Table14, OpAlternativa, clave("NumeroDocumento"), clave("CodigoArticulo"), clave("CodigoRuta")))
            MensajeSegunSilencio(QStringLiteral("¡Se ha producido un error al grabar la operación alternativa ") + numero + QStringLiteral("!"));
    }
}

void TfOCLIOFER::PegarComponentesRutaAuxiliar()
{
    if (NumeroDocumentoCopia.isEmpty() || !Table11->Active()) return;
    if (EnEdicion(Table13)) Table13->Cancel();
    RangoRutaCopiada(Componente, NumeroDocumentoCopia, CodigoArticuloCopia, CodigoRutaCopia);
    for (Componente->First(); !Componente->Eof(); Componente->Next()) {
        if (!rutasaux::AgregarFilaRuta(Table13, Componente, TextoCampo(Table11, QStringLiteral("NumeroDocumento")),
                                       TextoCampo(Table11, QStringLiteral("CodigoArticulo")), TextoCampo(Table11, QStringLiteral("CodigoRuta")),
                                       [this] {
                                           for (const char *c : {"NumeroDocumento", "CodigoArticulo", "CodigoRuta"})
                                               Table13->FieldByName(QString::fromLatin1(c))->SetAsString(TextoCampo(Table11, QString::fromLatin1(c)));
                                       }))
            MensajeSegunSilencio(QStringLiteral("¡Se ha producido un error al grabar la secuencia ")
                                 + TextoCampo(Componente, QStringLiteral("NumeroSecuencia")) + QStringLiteral("!"));
    }
}
