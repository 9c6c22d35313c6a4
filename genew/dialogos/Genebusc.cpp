// The search routines: the parameters of the search under way, the choice of dialog, the lines
// of the dialog's answer as the Variant array callers receive, and positioning an open table on
// the chosen record.
#include "genew/dialogos/Genebusc.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusg.h"
#include "genew/dialogos/Genebusq.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/nucleo/GeneinicDialogos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "platform/db/Field.h"
#include "platform/ui/Edit.h"
#include "platform/rtl/Crlf.h"

// Shared by all the searches below: the wrappers fill it, and the function that opens the dialog
// consumes it. Filtro and CamposVisibles are emptied after the dialog, whether it returns or
// throws.
TParamBuscar ParamBuscar;

namespace {

const QString kPorDefecto = QStringLiteral("PorDefecto=");

bool BusquedaClasica()
{
    return BusquedaClasicaActivada == QLatin1String("SI");
}

// The user's preferred index for the table, unless there is none.
int IndiceAsentado(const QString &NombreTabla, int Indice, bool consultarOpcion)
{
    if (!ModuloDatos) return Indice;
    // consultarOpcion is true for searches by table name and false for those on an open table,
    // which follow the user's index whatever the option says.
    if (consultarOpcion && DesactivarIndicesPorUsuarioEnBusquedas == QLatin1String("SI")) return Indice;
    // -1 means the user has no preferred index for the table.
    const int preferido = ModuloDatos->IndiceBusquedaUsuario(NombreTabla);
    return preferido != -1 ? preferido : Indice;
}

struct Respuesta
{
    bool elegido = false;
    QStringList lineas;
};

// Opens the dialog of this run on the table with the search text and options.
Respuesta AbrirDialogo(const QString &NombreTabla, const QString &DatoABuscar, const QString &Opciones)
{
    Respuesta r;
    if (BusquedaClasica()) {
        if (!fGENEBUSQ) throw ENoDisponible(QStringLiteral("TfGENEBUSQ"));
        fGENEBUSQ->NombreTabla = NombreTabla;
        fGENEBUSQ->Filtro = ParamBuscar.Filtro;
        fGENEBUSQ->CamposVisibles = ParamBuscar.CamposVisibles;
        fGENEBUSQ->IndiceBusqueda = ParamBuscar.IndiceBusqueda;
        // The form outlives the search, so the previous answer must go before it opens.
        fGENEBUSQ->Resultado.clear();
        fGENEBUSQ->DatoABuscar->setText(DatoABuscar);
        const TModalResult resultado = fGENEBUSQ->ShowModal();
        r.elegido = resultado == TModalResult::mrYes || resultado == TModalResult::mrOk;
        r.lineas = fGENEBUSQ->Resultado.split(kCRLF);
        fGENEBUSQ->DatoABuscar->clear();
        return r;
    }
    if (!fGENEBUSG) throw ENoDisponible(QStringLiteral("TfGENEBUSG"));
    QString opciones = Opciones;
    // Added as one more option, which TfGENEBUSG::Abrir reads back: "Simplificada" with the value
    // "ABC" becomes "Simplificada,DatoABuscar=ABC".
    if (!DatoABuscar.isEmpty()) opciones += QStringLiteral(",DatoABuscar=") + DatoABuscar;
    fGENEBUSG->CamposVisibles = ParamBuscar.CamposVisibles;
    const QString lineas = BusquedaGeneral(NombreTabla, ParamBuscar.Filtro, opciones);
    // The text cannot tell a cancelled search from an accepted one without lines, since both are
    // empty; the modal result can.
    r.elegido = fGENEBUSG->ModalResult() == TModalResult::mrOk || fGENEBUSG->ModalResult() == TModalResult::mrYes;
    r.lineas = lineas.split(kCRLF);
    return r;
}

Variant Arreglo(const QStringList &lineas, bool quitarNulosDentro)
{
    QList<Variant> elementos;
    for (QString linea : lineas) {
        // Multiple rows carry their values joined, so the mark is cut out inside them: "A|NULL|3"
        // becomes "A||3". Otherwise just an element that is exactly "NULL" becomes empty.
        if (quitarNulosDentro) linea.remove(QLatin1String("NULL"));
        else if (linea == QLatin1String("NULL")) linea.clear();
        elementos << Variant(linea);
    }
    return Variant::fromArray(elementos);
}

} // namespace

Variant BuscarRegistro(const QString &NombreTabla, int Indice, const QString &Opciones)
{
    if (NombreTabla.isEmpty()) return Variant::null();
    const QString tabla = TModuloDatos::NombreTablaReal(NombreTabla);
    ParamBuscar.IndiceBusqueda = IndiceAsentado(tabla, Indice, true);
    // The mark is valid for one search. "PorDefecto=ABC" leaves "ABC"; a text without the mark is
    // a leftover of an earlier search and is discarded.
    if (ParamBuscar.PosicionActual.contains(kPorDefecto)) ParamBuscar.PosicionActual.remove(kPorDefecto);
    else ParamBuscar.PosicionActual.clear();
    ParamBuscar.CamposVisibles = genemodu::ValorOpcion(Opciones, QStringLiteral("CamposVisibles="));
    Respuesta r;
    try {
        r = AbrirDialogo(tabla, ParamBuscar.PosicionActual, Opciones);
    } catch (...) {
        // A filter left behind by a failure would silently restrict the next plain BuscarRegistro,
        // which does not set Filtro itself.
        ParamBuscar.Filtro.clear();
        ParamBuscar.CamposVisibles.clear();
        throw;
    }
    ParamBuscar.Filtro.clear();
    ParamBuscar.CamposVisibles.clear();
    return r.elegido ? Arreglo(r.lineas, false) : Variant::null();
}

Variant BuscarRegistroConFiltro(const QString &NombreTabla, int Indice, const QString &Filtro, const QString &Opciones)
{
    // BuscarRegistro takes the restriction from ParamBuscar and empties it afterwards, so it has
    // to be set anew before each call.
    ParamBuscar.Filtro = Filtro;
    ParamBuscar.CamposVisibles = genemodu::ValorOpcion(Opciones, QStringLiteral("CamposVisibles="));
    return BuscarRegistro(NombreTabla, Indice, Opciones);
}

Variant BuscarRegistroConFiltroYDato(const QString &NombreTabla, int Indice, const QString &Filtro, const QString &Dato,
                                     const QString &Opciones)
{
    ParamBuscar.PosicionActual = kPorDefecto + Dato;
    return BuscarRegistroConFiltro(NombreTabla, Indice, Filtro, Opciones);
}

Variant BuscarRegistroConOpciones(const QString &NombreTabla, const QString &Parametros)
{
    ParamBuscar.Filtro = ObtenerValorParametroDef(QStringLiteral("Filtro"), Parametros, QString());
    ParamBuscar.CamposVisibles = ObtenerValorParametroDef(QStringLiteral("CamposVisibles"), Parametros, QString());
    const QString dato = ObtenerValorParametroDef(QStringLiteral("DatoABuscarPorDefecto"), Parametros, QString());
    ParamBuscar.PosicionActual = dato.isEmpty() ? QString() : kPorDefecto + dato;
    // A missing or non-numeric index gives 0.
    const int indice = ObtenerValorParametroDef(QStringLiteral("IndiceBusqueda"), Parametros, QStringLiteral("0")).toInt();
    return BuscarRegistro(NombreTabla, indice, Parametros);
}

Variant BuscarRegistroTabla(TKRMTable *Tabla, int Indice, const QString &Opciones)
{
    if (!Tabla) return Variant::null();
    ParamBuscar.IndiceBusqueda = IndiceAsentado(Tabla->TableName(), Indice, false);
    ParamBuscar.PosicionActual = ModuloDatos ? ModuloDatos->PosicionActual(Tabla) : QString();
    // chop() on an empty text changes nothing, so the case without ModuloDatos needs no test.
    ParamBuscar.PosicionActual.chop(1);
    Respuesta r;
    try {
        r = AbrirDialogo(Tabla->TableName(), BusquedaClasica() ? ParamBuscar.PosicionActual : QString(), Opciones);
    } catch (...) {
        ParamBuscar.Filtro.clear();
        ParamBuscar.CamposVisibles.clear();
        throw;
    }
    ParamBuscar.Filtro.clear();
    ParamBuscar.CamposVisibles.clear();
    if (!r.elegido) return Variant::null();
    // Several rows give no single position, so the table stays on its record.
    if (!BusquedaClasica() && Opciones.contains(QLatin1String("Multiseleccion"))) return Arreglo(r.lineas, true);
    const Variant resultado = Arreglo(r.lineas, false);
    // The lookup key is a separate copy: it loses elements below while resultado keeps all of
    // them.
    QStringList clave = r.lineas;
    for (QString &v : clave)
        if (v == QLatin1String("NULL")) v.clear();
    if (Tabla->MasterSource() && !clave.isEmpty()) clave.removeLast();
    if (!clave.isEmpty()) {
        // Example: with a master source the answer "A", "B", "C" leaves "A", "B". Then the field
        // at position 1 is tested, and if EsCampoHora accepts it "B" goes too, so FindKey gets
        // "A". The test relies on the key fields being the table's first ones, in order.
        const int ultimo = int(clave.size()) - 1;
        const QList<TField *> &campos = Tabla->Fields();
        if (ultimo < campos.size() && TModuloDatos::EsCampoHora(campos[ultimo])) clave.removeLast();
    }
    QList<Variant> valores;
    for (const QString &v : clave) valores << Variant(v);
    try {
        Tabla->FindKey(valores);
    } catch (const std::exception &) {
        // The choice is still returned; the message tells that the table did not move to it.
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible encontrar el dato solicitado!"));
    }
    return resultado;
}

Variant BuscarRegistroTablaConFiltro(TKRMTable *Tabla, int Indice, const QString &Filtro, const QString &Opciones)
{
    ParamBuscar.Filtro = Filtro;
    // BuscarRegistroTabla does not read columns from Opciones, so those of an earlier caller are
    // removed here.
    ParamBuscar.CamposVisibles.clear();
    return BuscarRegistroTabla(Tabla, Indice, Opciones);
}

void InstalarBusquedas(TDialogosNucleo &Dialogos)
{
    Dialogos.buscarRegistro = BuscarRegistro;
    Dialogos.buscarRegistroConFiltro = BuscarRegistroConFiltro;
    Dialogos.buscarRegistroConFiltroYDato = BuscarRegistroConFiltroYDato;
    Dialogos.buscarEmpresa = [] {
        const Variant elegida = BuscarRegistro(QStringLiteral("EMPRESA"), 1, QString());
        // Cancelled or empty answers give an empty text; the tests come first because elegida[0]
        // needs an array with an element.
        if (elegida.isNull() || !elegida.isArray() || elegida.count() == 0) return QString();
        return elegida[0].toString().trimmed();
    };
}
