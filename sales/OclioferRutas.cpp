// TfOCLIOFER: the auxiliary route of an offer line: its creation (empty, imported from a
// production route or copied from another auxiliary route), the copy of route tables and the
// deletion of a route with its rows. A route's rows are keyed by the line's document (offer
// "/" line); every key and code reaches SQL as a quoted literal.
#include "sales/Ocliofer.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/MenuItem.h"
#include "sales/OclioferRutasComun.h"
#include "warehouse/AlmamoduSQL.h"

#include <QTabWidget>

#include <memory>

namespace {

const QString kSinRuta = QStringLiteral("¡No existe la Ruta!");

// The route rows of a document and an article, whatever their route code.
void RangoRutas(TKRMTable *Tabla, const QString &Documento, const QString &Articulo)
{
    if (!Tabla->Active()) Tabla->Open();
    Tabla->SetRange({TVarRec(Documento), TVarRec(Articulo), TVarRec(QString())},
                    {TVarRec(Documento), TVarRec(Articulo), TVarRec(QStringLiteral("zzzzzz"))});
}

// The rows of a production route table (RUTA, OPERCION, OPERALT, COMPONEN) of an article and
// route, of one operation when given.
void RangoProduccion(TKRMTable *Tabla, const QString &Articulo, const QString &Ruta, const Variant &Operacion = Variant::null())
{
    if (!Tabla->Active()) Tabla->Open();
    QList<TVarRec> clave{TVarRec(Articulo), TVarRec(Ruta)};
    if (!Operacion.isNull()) clave << TVarRec(Operacion.toInt());
    Tabla->SetRange(clave, clave);
}

// The description of an article; empty when it does not exist.
QString DescripcionArticulo(QObject *Owner, const QString &Codigo)
{
    const std::unique_ptr<TKRMQuery> q =
        almacen::Abrir(Owner, QStringLiteral("SELECT Descripcion FROM ARTICULO   WHERE Codigo = ") + almacen::Literal(Codigo));
    return q && !q->IsEmpty() && !q->Fields().isEmpty() ? q->Fields().first()->AsString() : QString();
}

// The kernel's search on a table with a default value to look for; the chosen key values.
Variant BuscarConDato(const QString &Tabla, int Indice, const QString &Dato)
{
    if (!fGENEINIC || !fGENEINIC->BuscarRegistroConFiltro) throw ENoDisponible(QStringLiteral("BuscarRegistroConFiltroYDato"));
    ParamBuscar.PosicionActual = QStringLiteral("PorDefecto=") + Dato;
    const Variant elegido = fGENEINIC->BuscarRegistroConFiltro(Tabla, Indice, QString(), QString());
    if (ParamBuscar.PosicionActual.startsWith(QLatin1String("PorDefecto="))) ParamBuscar.PosicionActual.clear();
    return elegido;
}

// The document of an import (asked when empty) and the article of its offer line; false, told
// when the line does not exist, when there is none.
bool DocumentoImportacion(QString &Documento, QString &Articulo)
{
    if (Documento.isEmpty()) {
        PreguntaSegunSilencio(QStringLiteral("Introduzca el nuevo Número de Documento: "), Documento);
        Documento = Documento.trimmed();
        if (Documento.isEmpty()) return false;
    }
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.MirarRegistroSinTabla"));
    const Variant linea = ModuloDatos->MirarRegistroSinTabla(QStringLiteral("LOFERTA"), QString(Documento).replace(u'/', u';'),
                                                             QStringLiteral("CodigoArticulo"));
    if (!linea.isArray() || linea.count() == 0) {
        MensajeSegunSilencio(QStringLiteral("¡No existe el documento asociado!"));
        return false;
    }
    Articulo = linea[0].toString();
    return true;
}

// Clears a flag of the form however the block ends.
class BanderaRutaAux
{
public:
    explicit BanderaRutaAux(bool &b) : m_b(b) { m_b = true; }
    ~BanderaRutaAux() { m_b = false; }
    BanderaRutaAux(const BanderaRutaAux &) = delete;
    BanderaRutaAux &operator=(const BanderaRutaAux &) = delete;

private:
    bool &m_b;
};

} // namespace

// ---- Creation ------------------------------------------------------------------------------------

void TfOCLIOFER::pbNuevo_CrearRutaAuxiliarClick(QObject *)
{
    // The line being edited is checked and posted first, as leaving its grid does.
    DBGrid1Exit(DBGrid1);
    if (EnEdicion(Table2) || !Table2->Active() || TModuloDatos::EsTablaVacia(Table2)) return;
    SituarRutaLinea();
    if (Table11->Active() && !TModuloDatos::EsTablaVacia(Table11)) {
        MensajeSegunSilencio(QStringLiteral("Ya existe una Ruta Auxiliar para la Línea de la Oferta."));
        return;
    }
    CrearRutaAuxiliar();
    if (!EnEdicion(Table2)) TModuloDatos::RefrescarTabla(Table2);
    SituarRutaLinea();
    ActualizarPrecioCostoLineaDesdeRuta();
}

void TfOCLIOFER::CrearRutaAuxiliar()
{
    const QString documento = DocumentoLinea();
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Desea importar los datos desde una Ruta ya existente?"), QStringLiteral("NO"), respuesta);
    if (respuesta != QLatin1String("SI")) {
        // An empty route with the defaults of a new one; a refused post leaves none.
        try {
            Table11->Append();
            Table11->Post();
        } catch (const ENoDisponible &) {
            if (EnEdicion(Table11)) Table11->Cancel();
            throw;
        } catch (const std::exception &) {
            if (EnEdicion(Table11)) Table11->Cancel();
        }
        return;
    }
    BanderaRutaAux importando(ImportandoRutaAux);
    ConfirmacionSegunSilencio(QStringLiteral("¿Desea importar los datos desde una Ruta Auxiliar (SI) o desde una Ruta de Producción (NO)?"),
                              QStringLiteral("NO"), respuesta);
    if (respuesta != QLatin1String("SI")) {
        ImportarRutaProduccion(documento);
        return;
    }
    ImportarRutaAuxiliar(documento);
    // A copied route brings no margin lines: those of the line's margin table are offered.
    QString margen = TextoCampo(Table2, QStringLiteral("CodigoMargen")).trimmed();
    if (margen.isEmpty() && ParametroGeneral("ModoMargenBeneficio") == QLatin1String("Simple")) margen = QStringLiteral("Simple");
    if (margen.isEmpty()
        || !almacen::PrimerValor(QStringLiteral("SELECT MAX(NumeroDocumento) FROM MARGNAUX  WHERE NumeroDocumento = ") + almacen::Literal(documento))
                .trimmed()
                .isEmpty())
        return;
    ConfirmacionSegunSilencio(QStringLiteral("¿Desea actualizar los márgenes de la ruta auxiliar?"), QStringLiteral("NO"), respuesta);
    if (respuesta != QLatin1String("SI")) return;
    CargarMargenesRutaAuxiliar(margen, documento);
    if (Table15->Active()) TModuloDatos::RefrescarTabla(Table15);
}

void TfOCLIOFER::Table11NewRecord()
{
    const QString articulo = TextoCampo(Table2, QStringLiteral("CodigoArticulo"));
    Table11->FieldByName(QStringLiteral("NumeroDocumento"))->SetAsString(DocumentoLinea());
    Table11->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(articulo);
    Table11->FieldByName(QStringLiteral("CodigoRuta"))->SetAsString(QString());
    Table11->FieldByName(QStringLiteral("CantidadLote"))->SetAsFloat(0);
    Table11->FieldByName(QStringLiteral("Version"))
        ->SetAsString(almacen::Ejecutar(QStringLiteral("SELECT Version FROM ARTICULO WHERE Codigo = ") + almacen::Literal(articulo),
                                        QStringLiteral("Silenciosa"))
                          .PrimeraFila()
                          .trimmed());
    Table11->FieldByName(QStringLiteral("FechaAprobacion"))->SetValue(Variant::fromDateTime(Date()));
    if (PageControl3->indexOf(TabOperaciones) >= 0) PageControl3->setCurrentWidget(TabOperaciones);
    if (ModuloDatos && Agregar && Agregar->Caption() == QStringLiteral("&Agregar con Duplicación") && !PosicionRegistroDuplicacion.isEmpty())
        ModuloDatos->AgregarConDuplicacion(Table11, PosicionRegistroDuplicacion);
}

// ---- Import of a production route ----------------------------------------------------------------

void TfOCLIOFER::ImportarRutaProduccion(const QString &NumeroDocumento)
{
    QString documento = NumeroDocumento, articulo;
    if (!DocumentoImportacion(documento, articulo)) return;
    // Any route may be chosen, another article's too: it is stored under the line's article.
    const Variant elegida = BuscarConDato(QStringLiteral("RUTA"), 0, articulo);
    if (!elegida.isArray() || elegida.count() < 2) return;
    const QString articuloRuta = elegida[0].toString(), codigoRuta = elegida[1].toString();
    RangoProduccion(Ruta, articuloRuta, codigoRuta);
    if (TModuloDatos::EsTablaVacia(Ruta)) {
        MensajeSegunSilencio(kSinRuta);
        return;
    }

    RangoRutas(Table11, documento, articulo);
    if (!rutasaux::AgregarFilaRuta(Table11, Ruta, documento, articulo, codigoRuta)) {
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible copiar la Ruta!"));
        return;
    }
    if (!Table11->FindKey({Variant(documento), Variant(articulo), Variant(codigoRuta)})) return;

    {
        BanderaRutaAux operaciones(importandoOperaciones);
        RangoProduccion(OperacionRuta, articuloRuta, codigoRuta);
        if (!Proceso->Active()) Proceso->Open();
        for (OperacionRuta->First(); !OperacionRuta->Eof(); OperacionRuta->Next()) {
            const int numero = EnteroCampo(OperacionRuta, QStringLiteral("NumeroOperacion"));
            const bool grabada = rutasaux::AgregarFilaRuta(Table12, OperacionRuta, documento, articulo, codigoRuta, [this] {
                // The centre's hourly rate, whatever the production route held.
                const QString centro = TextoCampo(Table12, QStringLiteral("CodigoProceso")).trimmed();
                if (!centro.isEmpty() && Proceso->FindKey({Variant(centro)}))
                    Table12->FieldByName(QStringLiteral("Precio"))->SetAsFloat(Proceso->FieldByName(QStringLiteral("TarifaCTS"))->AsFloat());
            });
            // The alternatives of an operation that was not stored would belong to none.
            if (!grabada || !Table12->FindKey({Variant(documento), Variant(articulo), Variant(codigoRuta), Variant(numero)})) continue;
            RangoProduccion(OperacionAltRuta, articuloRuta, codigoRuta, Variant(numero));
            for (OperacionAltRuta->First(); !OperacionAltRuta->Eof(); OperacionAltRuta->Next())
                rutasaux::AgregarFilaRuta(Table14, OperacionAltRuta, documento, articulo, codigoRuta);
        }
    }

    const QString tipoPrecio = ParametroOferta("TipoPrecioRutasAuxiliares");
    RangoProduccion(ComponenteRuta, articuloRuta, codigoRuta);
    for (ComponenteRuta->First(); !ComponenteRuta->Eof(); ComponenteRuta->Next())
        rutasaux::AgregarFilaRuta(Table13, ComponenteRuta, documento, articulo, codigoRuta, [this, &tipoPrecio] {
            const QString componente = TextoCampo(Table13, QStringLiteral("CodigoComponente")).trimmed();
            if (componente.isEmpty()) return;
            Table13->FieldByName(QStringLiteral("Descripcion"))->SetAsString(DescripcionArticulo(this, componente));
            double precio = 0;
            try {
                precio = PrecioComponenteRutaAuxiliar(componente, tipoPrecio);
            } catch (const ENoDisponible &) {
                throw;
            } catch (const std::exception &) {
                precio = 0;
            }
            Table13->FieldByName(QStringLiteral("Precio"))->SetAsFloat(precio);
        });
}

// ---- Copy of another auxiliary route -------------------------------------------------------------

void TfOCLIOFER::ImportarRutaAuxiliar(const QString &NumeroDocumento)
{
    QString documento = NumeroDocumento, articulo;
    if (!DocumentoImportacion(documento, articulo)) return;
    const Variant elegida = BuscarConDato(QStringLiteral("RUTAAUX"), 2, articulo);
    if (!elegida.isArray() || elegida.count() < 3) return;
    const QString documentoOrigen = elegida[0].toString(), articuloOrigen = elegida[1].toString(), codigoRuta = elegida[2].toString();
    const QString existe = almacen::PrimerValor(QStringLiteral("SELECT COUNT(*) FROM RUTAAUX WHERE NumeroDocumento = ")
                                                + almacen::Literal(documentoOrigen) + QStringLiteral(" AND CodigoArticulo = ")
                                                + almacen::Literal(articuloOrigen) + QStringLiteral(" AND CodigoRuta = ")
                                                + almacen::Literal(codigoRuta));
    if (existe.trimmed().toInt() == 0) {
        MensajeSegunSilencio(kSinRuta);
        return;
    }
    // The route and its rows; its margin lines stay with it.
    for (const char *tabla : {"RUTAAUX", "COMPOAUX", "OPERAUX", "OPALTAUX"})
        CopiarTablaRutaAuxiliar(QString::fromLatin1(tabla), documentoOrigen, articuloOrigen, codigoRuta, documento, articulo);
    RangoRutas(Table11, documento, articulo);
    TModuloDatos::RefrescarTabla(Table11);
    if (!Table11->FindKey({Variant(documento), Variant(articulo), Variant(codigoRuta)}))
        MensajeSegunSilencio(QStringLiteral("Ruta Auxiliar ") + documento + u'/' + articulo + u'/' + codigoRuta + QStringLiteral(" no localizada."));
}

void TfOCLIOFER::CopiarTablaRutaAuxiliar(const QString &NombreTabla, const QString &DocumentoOrigen, const QString &ArticuloOrigen,
                                         const QString &CodigoRuta, const QString &DocumentoDestino, const QString &ArticuloDestino)
{
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.AperturaTablaOK"));
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.CopiaCamposCoincidentes"));
    // Table objects of their own: none of the form's events runs for these rows.
    TKRMTable origen, destino;
    for (TKRMTable *t : {&origen, &destino}) {
        t->SetTableName(TModuloDatos::NombreTablaReal(NombreTabla));
        if (!fGENEINIC->AperturaTablaOK(t)) return;
    }
    origen.SetRange({TVarRec(DocumentoOrigen), TVarRec(ArticuloOrigen), TVarRec(CodigoRuta)},
                    {TVarRec(DocumentoOrigen), TVarRec(ArticuloOrigen), TVarRec(CodigoRuta)});
    const bool componentes = TModuloDatos::NombreTablaOriginal(NombreTabla).compare(QLatin1String("COMPOAUX"), Qt::CaseInsensitive) == 0;
    for (origen.First(); !origen.Eof(); origen.Next()) {
        try {
            destino.Append();
            ModuloDatos->CopiaCamposCoincidentes(&origen, &destino, QString(), QString());
            destino.FieldByName(QStringLiteral("NumeroDocumento"))->SetAsString(DocumentoDestino);
            destino.FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(ArticuloDestino);
            destino.FieldByName(QStringLiteral("CodigoRuta"))->SetAsString(CodigoRuta);
            // The component's description as the article master has it now (none when gone).
            if (componentes)
                destino.FieldByName(QStringLiteral("Descripcion"))
                    ->SetAsString(DescripcionArticulo(this, TextoCampo(&destino, QStringLiteral("CodigoComponente")).trimmed()));
            destino.Post();
        } catch (const std::exception &) {
            // A row that cannot be stored is left out.
            if (EnEdicion(&destino)) destino.Cancel();
        }
    }
}

// ---- Deletion ------------------------------------------------------------------------------------

void TfOCLIOFER::pbEliminar2_RutaAuxiliarClick(QObject *)
{
    if (!Table11->Active() || TModuloDatos::EsTablaVacia(Table11) || EnEdicion(Table11)) return;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Está seguro de querer eliminar la Ruta Auxiliar?"), QStringLiteral("NO"), respuesta);
    if (respuesta != QLatin1String("SI")) return;
    try {
        Table11->Delete();
    } catch (const ENoDisponible &) {
        throw;
    } catch (const EAbort &) {
        // refused and already told
        return;
    } catch (const std::exception &) {
        MensajeSegunSilencio(QStringLiteral("¡ La transacción no ha sido completada ! Inténtelo de nuevo."));
        TModuloDatos::RefrescarTabla(Table11);
        return;
    }
    // The line no longer has a cost from its route.
    if (TModuloDatos::EsTablaVacia(Table2)) return;
    try {
        if (!EnEdicion(Table2)) Table2->Edit();
        int visible = 0;
        for (int i = 0; i < DBGrid1->Columns().Count(); ++i) {
            const TColumn *c = DBGrid1->Columns()[i];
            if (!c->Visible()) continue;
            if (c->FieldName() == QLatin1String("PrecioCosto")) DBGrid1->SetSelectedIndex(visible);
            ++visible;
        }
        Table2->FieldByName(QStringLiteral("PrecioCosto"))->SetAsFloat(0);
        GrabarDatos(Table2);
    } catch (const ENoDisponible &) {
        throw;
    } catch (const std::exception &) {
        if (EnEdicion(Table2)) Table2->Cancel();
    }
    if (!EnEdicion(Table2)) TModuloDatos::RefrescarTabla(Table2);
}

void TfOCLIOFER::Table11BeforeDelete()
{
    // Every operation, component, alternative and margin line of the document goes with the
    // route, in one unit of work with it; the routes of its components keep their headers.
    const QString documento = almacen::Literal(TextoCampo(Table11, QStringLiteral("NumeroDocumento")));
    QStringList sentencias;
    for (const char *tabla : {"OPERAUX", "COMPOAUX", "OPALTAUX", "MARGNAUX"})
        sentencias << QStringLiteral("DELETE FROM ") + QString::fromLatin1(tabla) + QStringLiteral(" WHERE NumeroDocumento = ") + documento;
    rutasaux::EliminarConCascada(Table11, TextoCampo(Table1, QStringLiteral("NumeroOferta")), sentencias);
}
