// TMDProduccion: generating inspection reports (INSPECC and LINSPECC) from the control plans
// (GCNTROL, LGCNTROL) of a document: an operation of a manufacturing order, a work order or one
// of its units, a purchase-order line, or a goods receipt (a line or the whole receipt); and
// completing the automatic lines of a document's pending reports. Each report, with its
// immediate posting and its lines, is one unit of work (the caller's when one is open).
#include "production/Prodmodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/GeneinicUnidadTrabajo.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "production/CALIMODU.h"
#include "production/ProduccionSQL.h"
#include "warehouse/AlmamoduSQL.h"

#include <QRegularExpression>
#include <QSet>

#include <memory>
#include <optional>

namespace {

using almacen::Literal;

// How many times a new report is tried with the next number before it fails.
constexpr int kIntentosNumeroInforme = 10;


// Gives the query positioned on its first row, owned by the caller. A failed query and an empty
// result both come back as null, so callers need a single test and treat either one as "nothing to
// report".
std::unique_ptr<TKRMQuery> Fila(const QString &Sentencia)
{
    auto q = produccion::Consulta(Sentencia);
    if (!q || q->Eof()) return nullptr;
    return q;
}

// The codes of a memo list of plans, one a line.
QStringList Planes(const QString &Memo)
{
    QStringList codigos;
    // A memo that doesn't convert to an array counts as having no plans, so callers get an empty
    // list and their loops simply do nothing.
    const Variant lista = ConvertirMemoEnArray(Memo);
    if (!lista.isArray()) return codigos;
    for (int i = 0; i < lista.count(); ++i) codigos << lista[i].toString();
    return codigos;
}

// The fields of the destination that the source has under the same name, leaving out those
// set explicitly.
QStringList CamposComunes(const TKRMTable *Origen, const TKRMTable *Destino, const QStringList &Propios)
{
    // Names are compared in lower case on this side, so the case in which a table declares its
    // fields cannot let an explicitly set column slip through and appear twice in the INSERT.
    QSet<QString> propios;
    for (const QString &p : Propios) propios.insert(p.toLower());
    // The names come out in the order of the destination's fields. Callers use the same list for
    // the INSERT columns and for the SELECT, which keeps both sides aligned.
    QStringList comunes;
    for (const TField *f : Destino->Fields())
        if (!propios.contains(f->FieldName().toLower()) && Origen->FindField(f->FieldName())) comunes << f->FieldName();
    return comunes;
}

// What a source gives its reports.
struct Fuente
{
    TDateTime fecha = 0;
    double cantidad = 0;
    // When this or the account is unset, the column is left out of the INSERT altogether. It isn't
    // taken from the plan either, since Informe lists both among its own fields.
    std::optional<QString> articulo;
    std::optional<int> cuenta;
    QString lote;
    // Skips the plans whose Modalidad is "Auto". Operacion always sets it; OrdenTrabajo and Unidad
    // set it only when they are reached through a purchase or receipt document.
    bool excluyeAuto = false;
    // Being set is what matters, not the value: 0 still turns on the exemption path, and is what a
    // work order or an internal unit passes.
    std::optional<int> proveedorExencion; // set for the sources with exemption
    bool siguePorFallo = false;           // next plan after a failed report (else stop)
};

// Hecho means the header was stored, even if one of its lines failed to insert. PorArticulo goes
// on to the next plan only after Hecho.
enum class Resultado { Hecho, SinInforme, Fallo };

// Serves one call: it keeps the document, the flags taken from the mode and the number of the last
// report handled. Each source method fills a Fuente and passes it to Informe, which writes the
// header and then the lines.
class Generador
{
public:
    // The mode is free text searched for case-sensitive words, so flags can overlap. "Generar,
    // Cumplimentar por Frecuencia" sets generar, completar and porFrecuencia together, because the
    // longer phrase contains "Cumplimentar".
    Generador(TMDProduccion &Modulo, const QString &Documento, const QString &Modo)
        : m(Modulo), documento(Documento), generar(Modo.contains(QLatin1String("Generar"))),
          completar(Modo.contains(QLatin1String("Cumplimentar"))),
          porFrecuencia(Modo.contains(QLatin1String("Cumplimentar por Frecuencia"))),
          opcional(Modo.contains(QLatin1String("Opcional")))
    {
    }

    // Returns the number of the last report generated or completed, or 0 when there was none. With
    // three plans that give reports 41, 42 and 43, the caller gets 43.
    int Ejecutar()
    {
        // The open tables supply the field lists that CamposComunes compares. If one of them can't
        // be opened, the method leaves before anything is written.
        for (TKRMTable *t : {m.GamaControl, m.LGamaControl, m.Inspeccion, m.LInspeccion})
            if (!TModuloDatosBase::AbrirEIniciarTabla(t)) return 0;
        // Without "Generar" no report is created: the pending ones are completed if the mode asks
        // for it, and any other mode gives 0.
        if (!generar) {
            if (completar) CompletarPendientes();
            return resultado;
        }
        // The first matching mark decides, and a document with none of these marks is read as a
        // receipt. New kinds of reference therefore need their test before the last branch.
        if (documento.contains(QLatin1String("OF:"))) Operacion(documento, std::nullopt);
        else if (documento.contains(QLatin1String("OT:"))) OrdenTrabajo(documento, std::nullopt);
        else if (EsUnidad(documento)) Unidad(documento, std::nullopt);
        else if (documento.contains(QLatin1String("PP:"))) LineaPedido();
        else Recepcion();
        return resultado;
    }

private:
    static bool EsUnidad(const QString &r)
    {
        return r.contains(QLatin1String("UI:")) || r.contains(QLatin1String("UE:")) || r.contains(QLatin1String("UC:"));
    }

    // The document read from a purchase-order line or a receipt: date, quantity, lot, supplier.
    struct Documento
    {
        TDateTime fecha = 0;
        double cantidad = 0;
        // The quantity as the field's text. Operacion and OrdenTrabajo compare it with "0" to
        // decide whether to use the order's own quantity.
        QString cantidadTexto;
        QString lote;
        int proveedor = 0;
    };

    // Reached directly from the document, or from PorArticulo when the article of a purchase or
    // receipt line is itself an operation reference; only then does Doc have a value. A reference
    // without a numeric OF and SEC gives no report.
    void Operacion(const QString &Referencia, const std::optional<Documento> &Doc)
    {
        int orden = 0, secuencia = 0;
        if (!produccion::EnteroDe(ObtenerParteReferencia(QStringLiteral("OF"), Referencia), orden)
            || !produccion::EnteroDe(ObtenerParteReferencia(QStringLiteral("SEC"), Referencia), secuencia))
            return;
        const auto o = Fila(QStringLiteral("SELECT Fecha, NumeroLote FROM ORDEN WHERE Numero = ") + QString::number(orden));
        if (!o) return;
        const auto op = Fila(QStringLiteral("SELECT CodigoGama, Cantidad FROM OORDEN WHERE NumeroOrden = ") + QString::number(orden)
                             + QStringLiteral("   AND NumeroSecuencia = ") + QString::number(secuencia));
        if (!op) return;
        Fuente f;
        // Neither article, account nor exemption supplier is set for an operation, so those two
        // columns stay out of the INSERT and the report starts as "Pendiente", to be settled from
        // its lines if the mode completes it.
        f.excluyeAuto = true;
        f.siguePorFallo = true;
        if (Doc) {
            f.fecha = Doc->fecha;
            // A document quantity of exactly "0" gives way to that of the operation. With an
            // operation of 50, a line of 0 yields 50 and a line of 5 yields 5.
            f.cantidad = Doc->cantidadTexto.trimmed() == QLatin1String("0") ? produccion::NumeroCampo(op.get(), "Cantidad") : Doc->cantidad;
            f.lote = Doc->lote;
        } else {
            f.fecha = o->FieldByName(QStringLiteral("Fecha"))->AsDateTime();
            f.cantidad = produccion::NumeroCampo(op.get(), "Cantidad");
            f.lote = produccion::TextoCampo(o.get(), "NumeroLote");
        }
        // The result of each report is ignored, so a skipped or failed plan doesn't keep the
        // following ones from being tried.
        for (const QString &p : Planes(produccion::TextoCampo(op.get(), "CodigoGama"))) Informe(p, f);
    }

    void OrdenTrabajo(const QString &Referencia, const std::optional<Documento> &Doc)
    {
        int orden = 0;
        if (!produccion::EnteroDe(ObtenerParteReferencia(QStringLiteral("OT"), Referencia), orden)) return;
        const auto o = Fila(QStringLiteral("SELECT Cantidad, CodigoArticulo, CodigoCliente FROM ORDENF WHERE NumeroOrden = ")
                            + QString::number(orden));
        if (!o) return;
        // A work order's plan isn't read from the order: it is chosen through BuscarRegistro. The
        // answer may be an array, whose first element is the code, or a single value; an empty
        // code ends without a report.
        const Variant elegido = BuscarRegistro(QStringLiteral("GCNTROL"), 0, QString());
        const QString plan = elegido.isArray() ? (elegido.count() > 0 ? elegido[0].toString() : QString()) : elegido.toString();
        if (plan.isEmpty()) return;
        Fuente f;
        if (Doc) {
            f.excluyeAuto = true;
            f.fecha = Doc->fecha;
            f.cantidad = Doc->cantidadTexto.trimmed() == QLatin1String("0") ? produccion::NumeroCampo(o.get(), "Cantidad") : Doc->cantidad;
            f.lote = Doc->lote;
        } else {
            // Without a document the report carries today's date, as the query reads no date from
            // the order.
            f.fecha = Date();
            f.cantidad = produccion::NumeroCampo(o.get(), "Cantidad");
            f.articulo = produccion::TextoCampo(o.get(), "CodigoArticulo");
            f.cuenta = int(produccion::NumeroCampo(o.get(), "CodigoCliente"));
            // Set to 0 rather than left empty, so the exemption check and the immediate
            // "Terminado" state also apply to work orders asked for directly.
            f.proveedorExencion = 0;
        }
        Informe(plan, f);
    }

    void Unidad(const QString &Referencia, const std::optional<Documento> &Doc)
    {
        const QString prefijo = Referencia.contains(QLatin1String("UI:"))   ? QStringLiteral("UI")
                                : Referencia.contains(QLatin1String("UE:")) ? QStringLiteral("UE")
                                                                            : QStringLiteral("UC");
        // Skips the two letters and the colon. "UI:120/3" leaves "120/3", which gives order 120
        // and unit 3.
        const QString resto = Referencia.mid(Referencia.indexOf(prefijo + u':') + 3);
        int orden = 0, unidad = 0;
        if (!produccion::EnteroDe(resto.section(u'/', 0, 0), orden) || !produccion::EnteroDe(resto.section(u'/', 1), unidad)) return;
        const auto o = Fila(QStringLiteral("SELECT FechaInicio, CodigoArticulo FROM ORDENF WHERE NumeroOrden = ") + QString::number(orden));
        if (!o) return;
        // The prefix also picks the table of the unit; all three are searched by order number and
        // unit.
        const QString tabla = prefijo == QLatin1String("UI")   ? QStringLiteral("UDADINT")
                              : prefijo == QLatin1String("UE") ? QStringLiteral("UDADEXT")
                                                               : QStringLiteral("UDADCOM");
        const auto u = Fila(QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" WHERE NumeroOrden = ") + QString::number(orden)
                            + QStringLiteral(" AND Unidad = ") + QString::number(unidad));
        if (!u) return;
        const QString plan = produccion::TextoCampo(u.get(), "CodigoGama");
        if (plan.isEmpty()) return;
        Fuente f;
        f.fecha = o->FieldByName(QStringLiteral("FechaInicio"))->AsDateTime();
        f.cantidad = produccion::NumeroCampo(u.get(), "Cantidad");
        // For "UC" the article is the one on the unit's own row; for "UI" and "UE" it is the one
        // the order makes.
        f.articulo = prefijo == QLatin1String("UC") ? produccion::TextoCampo(u.get(), "CodigoArticulo") : produccion::TextoCampo(o.get(), "CodigoArticulo");
        // Only the lot comes from the document here; date and quantity remain those of the order
        // and the unit. Account and exemption supplier stay unset, so the report's state will
        // depend on its lines.
        if (Doc) {
            f.excluyeAuto = true;
            f.lote = Doc->lote;
        } else {
            // The table for "UI" isn't asked for a supplier: 0 stands in, both as the account and
            // for the exemption check.
            const int proveedor = prefijo == QLatin1String("UI") ? 0 : int(produccion::NumeroCampo(u.get(), "CodigoProveedor"));
            f.cuenta = proveedor;
            f.proveedorExencion = proveedor;
        }
        Informe(plan, f);
    }

    void LineaPedido()
    {
        int pedido = 0, linea = 0;
        if (!produccion::EnteroDe(ObtenerParteReferencia(QStringLiteral("PP"), documento), pedido)
            || !produccion::EnteroDe(ObtenerParteReferencia(QStringLiteral("LIN"), documento), linea))
            return;
        const auto l = Fila(QStringLiteral("SELECT CodigoArticulo, Cantidad, Fecha FROM LPEDIDOC WHERE NumeroPedido = ")
                            + QString::number(pedido) + QStringLiteral(" AND Linea = ") + QString::number(linea));
        if (!l) return;
        // Supplier and lot keep their defaults, 0 and empty, since the query reads neither.
        Documento d;
        d.fecha = l->FieldByName(QStringLiteral("Fecha"))->AsDateTime();
        d.cantidad = produccion::NumeroCampo(l.get(), "Cantidad");
        d.cantidadTexto = produccion::TextoCampo(l.get(), "Cantidad");
        PorArticulo(produccion::TextoCampo(l.get(), "CodigoArticulo"), d);
    }

    void Recepcion()
    {
        int registro = 0;
        if (!produccion::EnteroDe(documento.section(u'/', 0, 0), registro)) return;
        const auto e = Fila(QStringLiteral("SELECT CodigoProveedor, Fecha FROM ENTRADA WHERE NumeroRegistro = ") + QString::number(registro));
        if (!e) return;
        Documento d;
        d.fecha = e->FieldByName(QStringLiteral("Fecha"))->AsDateTime();
        d.proveedor = int(produccion::NumeroCampo(e.get(), "CodigoProveedor"));
        QString articulo;
        if (documento.contains(u'/')) {
            int linea = 0;
            if (!produccion::EnteroDe(documento.section(u'/', 1), linea)) return;
            const auto l = Fila(QStringLiteral("SELECT CodigoArticulo, Cantidad, NumeroLote FROM LENTRADA WHERE NumeroRegistro = ")
                                + QString::number(registro) + QStringLiteral("   AND Linea = ") + QString::number(linea));
            if (!l) return;
            articulo = produccion::TextoCampo(l.get(), "CodigoArticulo");
            d.cantidad = produccion::NumeroCampo(l.get(), "Cantidad");
            d.cantidadTexto = produccion::TextoCampo(l.get(), "Cantidad");
            d.lote = produccion::TextoCampo(l.get(), "NumeroLote");
        } else {
            const auto l = produccion::Consulta(QStringLiteral("SELECT CodigoArticulo, Cantidad FROM LENTRADA WHERE NumeroRegistro = ")
                                                + QString::number(registro));
            if (!l) return;
            // For a whole receipt the quantities are added up, so lines of 10 and 5 give 15. The
            // article kept is that of the last row read, and the lot stays empty.
            for (; !l->Eof(); l->Next()) {
                articulo = produccion::TextoCampo(l.get(), "CodigoArticulo");
                d.cantidad += produccion::NumeroCampo(l.get(), "Cantidad");
            }
            // A receipt without lines, or whose quantities add up to zero, gives no report.
            if (articulo.isEmpty() || d.cantidad == 0) return;
            // Keeps the text in step with the total, because the methods that receive the document
            // look at the text and not only at the number.
            d.cantidadTexto = QString::number(d.cantidad);
        }
        PorArticulo(articulo, d);
    }

    // Chooses the plans by what was bought or received. A code that is really a reference to an
    // operation, work order or unit is passed on with the document's data; the report still
    // records the original document, since Informe writes the member documento.
    void PorArticulo(const QString &Articulo, const Documento &Doc)
    {
        if (Articulo.startsWith(QLatin1String("OF:"))) return Operacion(Articulo, Doc);
        if (Articulo.startsWith(QLatin1String("OT:"))) return OrdenTrabajo(Articulo, Doc);
        // Only the first three characters are tested, because EsUnidad looks for its marks
        // anywhere and an ordinary code might contain one further on.
        if (EsUnidad(Articulo.left(3))) return Unidad(Articulo, Doc);
        const auto a = Fila(QStringLiteral("SELECT CodigoGama FROM ARTICULO WHERE Codigo = ") + Literal(Articulo));
        if (!a) return;
        QStringList planes = Planes(produccion::TextoCampo(a.get(), "CodigoGama"));
        if (planes.isEmpty()) return;
        Fuente f;
        f.fecha = Doc.fecha;
        f.cantidad = Doc.cantidad;
        f.articulo = Articulo;
        f.cuenta = Doc.proveedor;
        f.lote = Doc.lote;
        f.proveedorExencion = Doc.proveedor;
        // The user is asked only when there is a real choice, that is, several plans and
        // "Opcional" in the mode. Otherwise all the plans of the article are used.
        if (planes.size() > 1 && opcional) {
            const auto &seleccion = HooksGenemodu().seleccionOpciones;
            if (!seleccion) throw ENoDisponible(QStringLiteral("TfGENEINIC.SeleccionOpciones"));
            const QString elegidos = seleccion(QStringLiteral("Titulo=Selección de Gamas de Control\r\nFormato=0,0,400,0\r\nModo=Multiple"),
                                               planes.join(QStringLiteral("\r\n")));
            // The selection comes back one plan a line. Blank lines are dropped, so an empty
            // answer leaves no plans and no report is made.
            planes = elegidos.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
        }
        // Stops at the first plan that gives no report, even one skipped for its Modalidad. With
        // plans A, B and C, where B is "Externa", only A gets a report.
        for (const QString &p : planes)
            if (Informe(p, f) != Resultado::Hecho) return;
    }

    // One report for plan P; SinInforme when the plan is missing or not one to report on.
    Resultado Informe(const QString &P, const Fuente &F)
    {
        const auto plan = Fila(QStringLiteral("SELECT Modalidad FROM GCNTROL WHERE Codigo = ") + Literal(P));
        if (!plan) return Resultado::SinInforme;
        const QString modalidad = produccion::TextoCampo(plan.get(), "Modalidad");
        // "Documento" and "Externa" plans never produce a report here, whatever the source; "Auto"
        // ones are left out only if the source says so.
        if (modalidad == QLatin1String("Documento") || modalidad == QLatin1String("Externa")
            || (F.excluyeAuto && modalidad == QLatin1String("Auto")))
            return Resultado::SinInforme;
        // completo decides whether the lines start accepted. It follows the mode, except that with
        // "por Frecuencia" and an exemption source it depends on the exemption alone: an exempt
        // inspection is completed, and one that isn't stays pending although completar is set.
        bool completo = completar, exenta = false;
        if (F.proveedorExencion && porFrecuencia) {
            // Thrown before the unit of work begins, so nothing of this report has been written
            // yet.
            if (!MDCalidad) throw ENoDisponible(QStringLiteral("TMDCalidad.EsInspeccionExenta"));
            exenta = MDCalidad->EsInspeccionExenta(*F.proveedorExencion, F.articulo.value_or(QString()), P);
            completo = exenta;
        }
        // The header is stored as "Terminado" straight away only for an exemption source being
        // completed, with an "Auto" plan or an exempt inspection. A "SemiAuto" plan completed
        // without exemption is stored as "Pendiente".
        const bool terminado = F.proveedorExencion && completo && (modalidad == QLatin1String("Auto") || exenta);

        // Declared outside the try so that the handler can still undo it.
        UnidadTrabajoServicio unidad;
        int numero = 0;
        try {
            // Columns given a value below, or deliberately left out. They must not be copied from
            // the plan as well: a column named twice would make the INSERT fail.
            const QStringList propios = {QStringLiteral("NumeroInforme"), QStringLiteral("Fecha"), QStringLiteral("NumeroDocumento"),
                                         QStringLiteral("Cantidad"), QStringLiteral("CodigoGama"), QStringLiteral("CodigoCuenta"),
                                         QStringLiteral("CodigoArticulo"), QStringLiteral("Estado")};
            const QStringList comunes = CamposComunes(m.GamaControl, m.Inspeccion, propios);
            // Two parallel lists: every column added must have its value added at the same
            // position. The common names serve as their own values because they are selected from
            // the plan's row; the rest are literals.
            QStringList columnas = comunes, valores = comunes;
            columnas << QStringLiteral("Fecha") << QStringLiteral("NumeroDocumento") << QStringLiteral("Cantidad")
                     << QStringLiteral("CodigoGama") << QStringLiteral("Estado");
            // DateOf drops the time of day, so the report keeps just the date.
            valores << almacen::LiteralFecha(DateOf(F.fecha)) << Literal(documento) << almacen::LiteralNumero(F.cantidad) << Literal(P)
                    << Literal(terminado ? QStringLiteral("Terminado") : QStringLiteral("Pendiente"));
            if (F.articulo) columnas << QStringLiteral("CodigoArticulo"), valores << Literal(*F.articulo);
            if (F.cuenta) columnas << QStringLiteral("CodigoCuenta"), valores << QString::number(*F.cuenta);
            almacen::Respuesta r;
            // A new number is requested on each try, since another user may have taken the
            // previous one between reading it and inserting. Any failure leads to a retry, not
            // just a duplicate number; after the last try the error of that attempt ends the
            // report.
            for (int intento = 0; intento < kIntentosNumeroInforme; ++intento) {
                numero = m.NumeroInformeLibre(QStringLiteral("INSPECC"));
                r = almacen::Ejecutar(QStringLiteral("INSERT INTO INSPECC (NumeroInforme, ") + columnas.join(QStringLiteral(", "))
                                          + QStringLiteral(") SELECT ") + QString::number(numero) + QStringLiteral(", ")
                                          + valores.join(QStringLiteral(", ")) + QStringLiteral(" FROM GCNTROL WHERE Codigo = ")
                                          + Literal(P),
                                      QStringLiteral("Silenciosa"));
                if (!r.fallo) break;
            }
            if (r.fallo) throw EAbort(r.texto.trimmed());
            // Posting happens inside the unit of work, so if it fails the header is undone with it
            // and no "Terminado" report is left unposted.
            if (completar && terminado && !m.ActualizaInspeccion(numero)) throw EAbort();
            if (ErrorEnTransaccion || !unidad.Terminar(true)) throw EAbort();
        } catch (const EAbort &) {
            unidad.Deshacer();
            MensajeSegunSilencio(QStringLiteral("¡Informe de Inspección no registrado!"));
            return F.siguePorFallo ? Resultado::SinInforme : Resultado::Fallo;
        }
        // Set only once the unit of work has ended well, so the number of an undone report is
        // never returned.
        resultado = numero;
        // The lines have to exist before the state is assigned below, because
        // AsignaEstadoInspeccion works from them.
        Lineas(numero, P, modalidad, completo, F.lote);
        // A report of a source without exemption completed here takes the state its lines
        // give and is posted when that is "Terminado".
        if (!F.proveedorExencion && completo && m.AsignaEstadoInspeccion(numero)
            && almacen::PrimerValor(QStringLiteral("SELECT Estado FROM INSPECC WHERE NumeroInforme = ") + QString::number(numero))
                   == QLatin1String("Terminado"))
            m.ActualizaInspeccion(numero);
        return Resultado::Hecho;
    }

    // Copies each line of the plan to the report with its starting state and the lot. Linea is not
    // among the explicit fields, so it goes across as a common one, and CompletarPendientes relies
    // on that number to match report lines with plan lines.
    void Lineas(int Numero, const QString &P, const QString &Modalidad, bool Completo, const QString &Lote)
    {
        const QStringList propios = {QStringLiteral("NumeroInforme"), QStringLiteral("LineaGamaControl"), QStringLiteral("NumeroLote"),
                                     QStringLiteral("Estado")};
        const QStringList comunes = CamposComunes(m.LGamaControl, m.LInspeccion, propios);
        const auto l = produccion::Consulta(QStringLiteral("SELECT Linea, Modalidad FROM LGCNTROL WHERE Codigo = ") + Literal(P)
                                            + QStringLiteral(" ORDER BY Linea"));
        if (!l) return;
        // The lines are read into a list first, so no cursor is being walked while the inserts
        // run.
        QList<QPair<int, QString>> lineas;
        for (; !l->Eof(); l->Next()) lineas.append({int(produccion::NumeroCampo(l.get(), "Linea")), produccion::TextoCampo(l.get(), "Modalidad")});
        for (const auto &[linea, modalidadLinea] : lineas) {
            // In a "SemiAuto" plan the "Auto" lines start accepted and the others wait for an
            // inspector. In an "Auto" plan that isn't being completed, all of them start pending.
            QString estado = Modalidad == QLatin1String("SemiAuto") && modalidadLinea == QLatin1String("Auto") ? QStringLiteral("Aceptado")
                                                                                                                : QStringLiteral("Pendiente");
            if (Completo) estado = QStringLiteral("Aceptado");
            // The values follow the column order: the common fields, then report number, plan
            // line, lot and state. The plan's Linea also fills LineaGamaControl.
            const almacen::Respuesta r = almacen::Ejecutar(
                QStringLiteral("INSERT INTO LINSPECC (") + (comunes + QStringList{QStringLiteral("NumeroInforme"), QStringLiteral("LineaGamaControl"),
                                                                                QStringLiteral("NumeroLote"), QStringLiteral("Estado")})
                                                               .join(QStringLiteral(", "))
                    + QStringLiteral(") SELECT ") + (comunes.isEmpty() ? QString() : comunes.join(QStringLiteral(", ")) + QStringLiteral(", "))
                    + QString::number(Numero) + QStringLiteral(", Linea, ") + Literal(Lote) + QStringLiteral(", ") + Literal(estado)
                    + QStringLiteral(" FROM LGCNTROL WHERE Codigo = ") + Literal(P) + QStringLiteral(" AND Linea = ") + QString::number(linea),
                QStringLiteral("Silenciosa"));
            // A line that can't be inserted is reported and the loop goes on with the next; the
            // header and the other lines remain.
            if (r.fallo) MensajeSegunSilencio(QStringLiteral("¡Línea del Informe de Inspección no registrada!"));
        }
    }

    // Accepts what can be accepted without an inspector in the document's pending reports. An
    // "Auto" plan has all its pending lines accepted, a "SemiAuto" one only those whose plan line
    // is "Auto"; reports of other plans are left alone.
    void CompletarPendientes()
    {
        const auto q = produccion::Consulta(QStringLiteral("SELECT I.NumeroInforme, I.CodigoGama, G.Modalidad FROM INSPECC I, GCNTROL G "
                                                           "WHERE G.Codigo = I.CodigoGama AND I.Estado = 'Pendiente' AND "
                                                           "I.NumeroDocumento = ")
                                            + Literal(documento) + QStringLiteral(" ORDER BY I.NumeroDocumento, I.NumeroInforme"));
        if (!q) return;
        // Gathered before any change, because the loop below alters the very state the query
        // filters on.
        QList<QPair<int, QPair<QString, QString>>> informes;
        for (; !q->Eof(); q->Next())
            informes.append({int(produccion::NumeroCampo(q.get(), "NumeroInforme")), {produccion::TextoCampo(q.get(), "CodigoGama"), produccion::TextoCampo(q.get(), "Modalidad")}});
        for (const auto &[numero, plan] : informes) {
            const QString &modalidad = plan.second;
            if (modalidad != QLatin1String("Auto") && modalidad != QLatin1String("SemiAuto")) continue;
            const QString n = QString::number(numero);
            // Both updates touch only lines still "Pendiente", so a result already recorded on a
            // line isn't overwritten.
            if (modalidad == QLatin1String("Auto"))
                almacen::Ejecutar(QStringLiteral("UPDATE LINSPECC SET Estado = 'Aceptado' WHERE NumeroInforme = ") + n
                                      + QStringLiteral(" AND Estado = 'Pendiente'"),
                                  QStringLiteral("Silenciosa"));
            else
                almacen::Ejecutar(QStringLiteral("UPDATE LINSPECC SET Estado = 'Aceptado' WHERE NumeroInforme = ") + n
                                      + QStringLiteral(" AND Estado = 'Pendiente' AND Linea IN (SELECT Linea FROM LGCNTROL WHERE Codigo = ")
                                      + Literal(plan.first) + QStringLiteral(" AND Modalidad = 'Auto')"),
                                  QStringLiteral("Silenciosa"));
            // The state is worked out again from the updated lines and then read back. A
            // "SemiAuto" report with a manual line still pending is therefore not posted.
            m.AsignaEstadoInspeccion(numero);
            if (almacen::PrimerValor(QStringLiteral("SELECT Estado FROM INSPECC WHERE NumeroInforme = ") + n) == QLatin1String("Terminado"))
                m.ActualizaInspeccion(numero);
            // Counts as handled even when the report remains pending, so a result other than 0
            // doesn't mean it was posted.
            resultado = numero;
        }
    }

    // A reference to the module that made the call, which must outlive this object; the tables and
    // the posting methods are reached through it.
    TMDProduccion &m;
    const QString documento;
    const bool generar, completar, porFrecuencia, opcional;
    int resultado = 0;
};

} // namespace

int TMDProduccion::GenerarInformeInspeccion(const QString &NumeroDocumento, const QString &Modo)
{
    // A new Generador for each call, so neither flags nor the last report number carry over from
    // one document to the next.
    return Generador(*this, NumeroDocumento, Modo).Ejecutar();
}
