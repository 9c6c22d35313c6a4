// TfFACTEMPA: the Odette label run of a packing list. Every container, package or article unit
// of the chosen note lines gets labels numbered from the EDI parameters' counter
// (PARAODET.ContadorEtiquetas), one ODETTE row per label filled from the note, the customer's
// label options and the article's quality agreement; the numbers go back into the packing rows.
//
// The counter is read and stored back under the named lock "Etiquetas Odette", one group of
// labels at a time, so two workstations never hand out the same number. Numbers reach SQL as
// integers and texts as quoted literals only.
#include "sales/FACTEMPA.h"

#include "edi/ODETLETI.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Separates the name, the street and the town line inside the single Receptor text of a label.
const QString kSaltoOdette = QStringLiteral("\r\n");

// A null query, a column the statement did not select and a NULL value all give an empty text.
// Callers can therefore pass the result of FilaOd straight in, and a record that was not found
// simply leaves its label fields blank. A mistyped column name is just as silent.
QString TextoOd(const TKRMQuery *q, const char *Campo)
{
    if (!q) return QString();
    const TField *f = q->FindField(QString::fromLatin1(Campo));
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Same tolerance as TextoOd with 0 as the answer: a note that is not found yields customer code 0,
// and the statements that follow run with that 0.
double NumeroOd(const TKRMQuery *q, const char *Campo)
{
    if (!q) return 0;
    const TField *f = q->FindField(QString::fromLatin1(Campo));
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

// A row of a statement; null when the statement fails or finds nothing.
std::unique_ptr<TKRMQuery> FilaOd(const QString &Sentencia)
{
    auto q = almacen::Abrir(nullptr, Sentencia);
    // Abrir's result is tested before Eof, so a null answer passes through unchanged; callers have
    // just one "nothing there" case to test.
    if (q && q->Eof()) q.reset();
    return q;
}

// Pads with zeros to eight digits: 57 becomes "00000057". Codes of that width sort as text in the
// same order as their numbers; above 99999999 the text grows longer instead of being cut.
QString EtiquetaOd(int Numero)
{
    return QString::asprintf("%08d", Numero);
}

// A label count of a packing row, whole labels only.
int CuantasOd(double Valor)
{
    // The small margin keeps a count stored as 2.9999999999 at 3 instead of dropping it to 2,
    // while 2.7 still gives 2. Zero and negative counts give 0, which the run reads as "no label".
    return Valor > 0 ? int(std::floor(Valor + 1e-9)) : 0;
}

// The element i of the customer-article agreement's answer as text; empty when unassigned.
QString ElementoOd(const Variant &Especificacion, int i)
{
    // The agreement stays unassigned when there is no article or no warehouse module, so the array
    // test comes before the count and the index.
    if (!Especificacion.isArray() || i >= Especificacion.count()) return QString();
    return Especificacion[i].toString();
}

// One packing row of the run.
struct FilaOdette
{
    // Linea numbers the packing row itself, LineaAlbaran the delivery note line it belongs to.
    // Several packing rows can share one LineaAlbaran, so updates meant for one row must go by
    // Linea.
    int Linea = 0, LineaAlbaran = 0, Contenedor = 0, Envase = 0;
    double PesoNeto = 0, PesoBrutoConEnvase = 0, PesoBrutoConContenedor = 0, Cantidad = 0;
    int EtiqContenedor = 0, EtiqEnvase = 0, EtiqArticulo = 0;
    QString CodigoArticulo;
    bool Valida = false; // its note line and that line's article exist
};

// The sums of one article in one container.
struct ContenidoOdette
{
    // Cantidad, PesoNeto and Bultos accumulate, Bultos by one per packing row. PesoBruto and Linea
    // are overwritten by each row, so they end with the values of the last one.
    double Cantidad = 0, PesoNeto = 0, PesoBruto = 0;
    int Bultos = 0, Linea = 0;
};

} // namespace

// The symbol survives only when the article's quality is "VSP" or "VSP+AQP"; any other non-empty
// option becomes "Normal". An empty option stays empty, and GrabarEtiquetaOdette then leaves out
// the reference and ignores the agreement's version and description.
QString TfFACTEMPA::OpcionReferenciaOdette(const QString &OpcionCliente, const QString &CalidadConcertada)
{
    const bool vsp = CalidadConcertada == QLatin1String("VSP") || CalidadConcertada == QLatin1String("VSP+AQP");
    if (OpcionCliente == QLatin1String("Con Simbolo VSP") && vsp) return OpcionCliente;
    return OpcionCliente.isEmpty() ? QString() : QStringLiteral("Normal");
}

QString TfFACTEMPA::OpcionLoteOdette(const QString &LoteEspecificacion, const QString &OpcionCliente, const QString &CalidadConcertada)
{
    // A lot option in the customer-article agreement wins over everything below, whatever the
    // quality says.
    if (!LoteEspecificacion.isEmpty()) return LoteEspecificacion;
    const bool ambas = CalidadConcertada == QLatin1String("VSP+AQP");
    const bool vsp = CalidadConcertada == QLatin1String("VSP") || ambas;
    const bool aqp = CalidadConcertada == QLatin1String("AQP") || ambas;
    if (OpcionCliente == QLatin1String("Con Simbolos VSP y AQP") && ambas) return OpcionCliente;
    const bool vspYAqp = OpcionCliente == QLatin1String("Con Simbolo VSP y AQP");
    // An option naming both symbols narrows to the one the quality supports, VSP being tried
    // first: "Con Simbolo VSP y AQP" with quality "AQP" fails here and gives "Con Simbolo AQP" on
    // the next test.
    if ((OpcionCliente == QLatin1String("Con Simbolo VSP") || vspYAqp) && vsp) return QStringLiteral("Con Simbolo VSP");
    if ((OpcionCliente == QLatin1String("Con Simbolo AQP") || vspYAqp) && aqp) return QStringLiteral("Con Simbolo AQP");
    return OpcionCliente;
}

// Reads the counter, writes the labels and stores the next free number while holding the lock.
// With the counter at 57 and Cantidad 3, the labels are 00000057 to 00000059 and 60 is stored. The
// caller must have put weights, quantity and count text into Odette beforehand, since every label
// of the group is written from them.
void TfFACTEMPA::GrupoEtiquetasOdette(int Cantidad, int NumeroAlbaran, int LineaAlbaran,
                                      const std::function<void(const QString &)> &Escribir)
{
    // Leaves before the lock is taken, so an empty group never touches the counter.
    if (Cantidad <= 0) return;
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.LockTableON");
    modulo.LockTableON(BloqueoEtiquetasOdette());
    try {
        // Read under the lock: what another workstation stored is the number to go on from.
        Odette.NumeroEtiqueta = int(almacen::PrimerNumero(QStringLiteral("SELECT ContadorEtiquetas FROM PARAODET")));
        for (int i = 0; i < Cantidad; ++i) {
            // Zero means that no label has been made yet. Both bounds live in Odette and not in
            // this method, so they stretch over all the groups of a run: the first is set once,
            // the last follows the highest number.
            if (Odette.PrimeraEtiqueta == 0) Odette.PrimeraEtiqueta = Odette.NumeroEtiqueta;
            if (Odette.NumeroEtiqueta > Odette.UltimaEtiqueta) Odette.UltimaEtiqueta = Odette.NumeroEtiqueta;
            GrabarEtiquetaOdette(NumeroAlbaran, LineaAlbaran);
            // Escribir is empty for content labels, hence the test. When a group has several
            // labels, each call overwrites the same packing rows, so these keep the last number,
            // 00000059 in a group of 57 to 59.
            if (Escribir) Escribir(EtiquetaOd(Odette.NumeroEtiqueta));
            ++Odette.NumeroEtiqueta;
        }
        const almacen::Respuesta r =
            almacen::Ejecutar(QStringLiteral("UPDATE PARAODET SET ContadorEtiquetas = ") + QString::number(Odette.NumeroEtiqueta));
        if (r.fallo)
            MensajeSegunSilencio(QStringLiteral("¡No ha sido actualizado el contador de etiquetas!. Motivo: ") + r.texto);
    } catch (...) {
        // The lock is given back on this path too before the exception goes on; otherwise it would
        // stay held and the other workstations could not number their labels.
        modulo.LockTableOFF();
        throw;
    }
    modulo.LockTableOFF();
}

// Asks for the range, loads the rows into memory, then walks them once, looking one row ahead to
// see where a container or package ends. A container run makes a second pass over the sums
// gathered on the way. Nivel is compared as exact text; an unknown level makes no labels and still
// opens the listing.
void TfFACTEMPA::GenerarEtiquetasOdette(const QString &Nivel)
{
    CrearTablasQueFaltan({"PARAODET", "ODETTE", "LOCKTAB", "LPEDIDO", "PEDIDO"});
    QString desde = QStringLiteral("0"), hasta = QStringLiteral("9999");
    PreguntaSegunSilencio(QStringLiteral("Introduzca Desde Linea Albarán:"), desde);
    // The same trimmed text is checked here and converted later for the SQL, so only integers
    // reach the statement. A rejected answer ends the run before any number is used. A range typed
    // backwards finds no rows, as BETWEEN needs the lower bound first.
    if (!ValidarEntero(desde.trimmed(), QStringLiteral("Desde Linea Albarán"))) return;
    PreguntaSegunSilencio(QStringLiteral("Introduzca Hasta Linea Albarán:"), hasta);
    if (!ValidarEntero(hasta.trimmed(), QStringLiteral("Hasta Linea Albarán"))) return;

    // Clears what the previous run left: old bounds would widen the listing, and old weights or
    // quantities would show up on labels that do not set their own.
    Odette = TEstadoOdette{};
    const int n = m_albaran;
    const QString nota = QString::number(n);
    std::vector<FilaOdette> filas;
    // The left joins keep packing rows whose note line or article is missing. They get no label,
    // but still serve as the next row in the look-ahead and can supply the totals. The order by
    // Linea matters: group ends are found by comparing neighbours, so the rows of one container or
    // package must follow each other.
    if (auto q = almacen::Abrir(nullptr, QStringLiteral("SELECT P.Linea, P.LineaAlbaran, P.NumeroEnvaseContenedor, P.NumeroEnvase, P.PesoNeto, "
                                                        "P.PesoBrutoConEnvase, P.PesoBrutoConContenedor, P.Cantidad, "
                                                        "P.CantidadEtiqContenedor, P.CantidadEtiqEnvase, P.CantidadEtiqArticulo, "
                                                        "L.CodigoArticulo, A.Codigo AS ArticuloExistente "
                                                        "FROM LPACKING P "
                                                        "LEFT JOIN LALBARAN L ON L.NumeroAlbaran = P.NumeroAlbaran AND L.Linea = P.LineaAlbaran "
                                                        "LEFT JOIN ARTICULO A ON A.Codigo = L.CodigoArticulo "
                                                        "WHERE P.NumeroAlbaran = ")
                                              + nota + QStringLiteral(" AND P.LineaAlbaran BETWEEN ") + QString::number(desde.trimmed().toInt())
                                              + QStringLiteral(" AND ") + QString::number(hasta.trimmed().toInt())
                                              + QStringLiteral(" ORDER BY P.Linea"))) {
        for (; !q->Eof(); q->Next()) {
            FilaOdette f;
            f.Linea = int(NumeroOd(q.get(), "Linea"));
            f.LineaAlbaran = int(NumeroOd(q.get(), "LineaAlbaran"));
            f.Contenedor = int(NumeroOd(q.get(), "NumeroEnvaseContenedor"));
            f.Envase = int(NumeroOd(q.get(), "NumeroEnvase"));
            f.PesoNeto = NumeroOd(q.get(), "PesoNeto");
            f.PesoBrutoConEnvase = NumeroOd(q.get(), "PesoBrutoConEnvase");
            f.PesoBrutoConContenedor = NumeroOd(q.get(), "PesoBrutoConContenedor");
            f.Cantidad = NumeroOd(q.get(), "Cantidad");
            f.EtiqContenedor = CuantasOd(NumeroOd(q.get(), "CantidadEtiqContenedor"));
            f.EtiqEnvase = CuantasOd(NumeroOd(q.get(), "CantidadEtiqEnvase"));
            f.EtiqArticulo = CuantasOd(NumeroOd(q.get(), "CantidadEtiqArticulo"));
            f.CodigoArticulo = TextoOd(q.get(), "CodigoArticulo");
            f.Valida = !TextoOd(q.get(), "ArticuloExistente").isEmpty();
            filas.push_back(f);
        }
    }
    if (filas.empty()) {
        ListarEtiquetasOdette();
        return;
    }
    // These are the container and package numbers of the last row read, not counts. They form the
    // right half of texts such as "2/5", so they depend on the numbers rising with Linea and on
    // the range chosen. The empty list has already returned, which back() requires.
    const int totalContenedores = filas.back().Contenedor, totalEnvases = filas.back().Envase;

    // One entry per article and container, in the order of both.
    std::map<std::pair<QString, int>, ContenidoOdette> temporal;
    for (size_t i = 0; i < filas.size(); ++i) {
        const FilaOdette &f = filas[i];
        if (!f.Valida) continue;
        const FilaOdette *siguiente = i + 1 < filas.size() ? &filas[i + 1] : nullptr;
        const bool finContenedor = !siguiente || siguiente->Contenedor != f.Contenedor;
        // finContenedor comes first because it is true when there is no next row, so the null
        // pointer is never followed. It also closes a package whose number repeats in the next
        // container. For container/package rows 1/1, 1/1, 1/2, 2/2 the package ends at the second,
        // third and fourth row, the container at the third and fourth.
        const bool finEnvase = finContenedor || siguiente->Envase != f.Envase;
        if (Nivel == QLatin1String("Contenedor")) {
            // Filled for every valid row, including those that ask for no container label, so the
            // content labels do not depend on EtiqContenedor. The first access to a key creates
            // its entry with zeros.
            ContenidoOdette &c = temporal[{f.CodigoArticulo, f.Contenedor}];
            c.PesoNeto += f.PesoNeto;
            c.Cantidad += f.Cantidad;
            c.Bultos += 1;
            c.PesoBruto = f.PesoBrutoConContenedor;
            c.Linea = f.LineaAlbaran;
            if (finContenedor && f.EtiqContenedor > 0) {
                // Only the gross weight and the count text are set: net weight and quantity stay
                // at 0 on container labels and appear on the content labels made after the loop.
                Odette.PesoBruto = f.PesoBrutoConContenedor;
                Odette.NumeroBultos = QString::number(f.Contenedor) + u'/' + QString::number(totalContenedores);
                GrupoEtiquetasOdette(f.EtiqContenedor, n, f.LineaAlbaran, [&](const QString &etiqueta) {
                    // Matches by note line and container instead of Linea, so all the rows of that
                    // note line in the container receive the number, not just the one that closed
                    // it.
                    almacen::Ejecutar(QStringLiteral("UPDATE LPACKING SET NumeroEtiquetaContenedor = ") + almacen::Literal(etiqueta)
                                      + QStringLiteral(" WHERE NumeroAlbaran = ") + nota + QStringLiteral("   AND LineaAlbaran = ")
                                      + QString::number(f.LineaAlbaran) + QStringLiteral("   AND NumeroEnvaseContenedor = ")
                                      + QString::number(f.Contenedor));
                });
                Odette.PesoNeto = 0;
            }
        } else if (Nivel == QLatin1String("Envase")) {
            if (finEnvase && f.EtiqEnvase > 0) {
                // Weights and quantity come from the row that closes the package alone; earlier
                // rows of the same package are not added up.
                Odette.PesoNeto = f.PesoNeto;
                Odette.PesoBruto = f.PesoBrutoConEnvase;
                Odette.Cantidad = f.Cantidad;
                Odette.NumeroBultos = QString::number(f.Envase) + u'/' + QString::number(totalEnvases);
                GrupoEtiquetasOdette(f.EtiqEnvase, n, f.LineaAlbaran, [&](const QString &etiqueta) {
                    almacen::Ejecutar(QStringLiteral("UPDATE LPACKING SET NumeroEtiquetaEnvase = ") + almacen::Literal(etiqueta)
                                      + QStringLiteral(" WHERE NumeroAlbaran = ") + nota + QStringLiteral("   AND Linea = ")
                                      + QString::number(f.Linea));
                });
            }
        } else if (Nivel == QLatin1String("Articulo")) {
            if (f.EtiqArticulo > 0) {
                // Each label stands for one unit, so it takes the article's own net mass, with the
                // gross weight equal to it, and quantity 1. The packing row's weights play no
                // part, and rows are not grouped at this level.
                const double masa = almacen::PrimerNumero(QStringLiteral("SELECT MasaNeta FROM ARTICULO WHERE Codigo = ")
                                                          + almacen::Literal(f.CodigoArticulo));
                Odette.PesoNeto = Odette.PesoBruto = masa;
                Odette.Cantidad = 1;
                Odette.NumeroBultos = QStringLiteral("1");
                GrupoEtiquetasOdette(f.EtiqArticulo, n, f.LineaAlbaran, [&](const QString &etiqueta) {
                    // The number is stored here without its padding, "57" where the container and
                    // package columns hold "00000057". Whatever compares the three columns has to
                    // allow for that.
                    almacen::Ejecutar(QStringLiteral("UPDATE LPACKING SET NumeroEtiquetaArticulo = ")
                                      + almacen::Literal(QString::number(etiqueta.toInt()))
                                      + QStringLiteral(" WHERE NumeroAlbaran = ") + nota + QStringLiteral("   AND Linea = ")
                                      + QString::number(f.Linea));
                });
            }
        }
    }

    // The content labels of a container run: one per article in each container.
    if (Nivel == QLatin1String("Contenedor")) {
        // Restarts the bounds, so the listing covers the content labels only: with container
        // labels 57 and 58 followed by contents 59 to 61, it opens on 59 to 61.
        Odette.PrimeraEtiqueta = Odette.UltimaEtiqueta = 0;
        for (const auto &[clave, c] : temporal) {
            Odette.PesoNeto = c.PesoNeto;
            Odette.Cantidad = c.Cantidad;
            Odette.PesoBruto = c.PesoBruto;
            Odette.NumeroBultos = QString::number(c.Bultos);
            // Each content label is a group of its own, with its own lock and counter reading. No
            // writer is passed because the packing rows already carry their container's number.
            GrupoEtiquetasOdette(1, n, c.Linea, nullptr);
        }
    }
    ListarEtiquetasOdette();
}

// Collects the note, its customer, the note line and the article, each look-up using a key from an
// earlier one, and writes one row from them and from the current values in Odette. It relies on
// GrupoEtiquetasOdette having set the number and holding the lock.
void TfFACTEMPA::GrabarEtiquetaOdette(int NumeroAlbaran, int LineaAlbaran)
{
    const QString nota = QString::number(NumeroAlbaran);
    const auto albaran = FilaOd(QStringLiteral("SELECT CodigoCliente, Nombre, RazonSocial, Direccion, CodigoPostal, Poblacion, Provincia, Pais, "
                                             "CodigoDireccionEnvio, SuPedido, Fecha FROM ALBARAN WHERE NumeroAlbaran = ")
                             + nota);
    const int codigoCliente = int(NumeroOd(albaran.get(), "CodigoCliente"));
    const auto cliente = FilaOd(QStringLiteral("SELECT Nombre, CodigoProveedor, OpcMuellePuerta, OpcNumeroDocumento, OpcPeso, OpcReferencia, "
                                             "OpcReferenciaProveedor, IdtReferenciaProveedor, OpcFecha, OpcNumeroSerie, OpcNumeroLote "
                                             "FROM CLIENTE WHERE Codigo = ")
                             + QString::number(codigoCliente));
    const auto linea = FilaOd(QStringLiteral("SELECT CodigoArticulo, NumeroRegistro, LineaRegistro, NumeroLote FROM LALBARAN WHERE NumeroAlbaran = ")
                            + nota + QStringLiteral(" AND Linea = ") + QString::number(LineaAlbaran));
    const QString codigoArticulo = TextoOd(linea.get(), "CodigoArticulo");
    const auto articulo = FilaOd(QStringLiteral("SELECT Descripcion, UnidadMedida, Version, CalidadConcertada FROM ARTICULO WHERE Codigo = ")
                               + almacen::Literal(codigoArticulo));
    Variant especificacion;
    // The field list fixes the positions ElementoOd reads below: 0 the reference, 1 the version, 2
    // the description, 3 the lot option. A field inserted in the middle would shift them.
    if (MDAlmacen && !codigoArticulo.isEmpty())
        especificacion = MDAlmacen->MirarEspecificacionCliente(
            codigoCliente, codigoArticulo, QStringLiteral("CodigoAlternativo;VersionAlternativa;Descripcion;ConfiguracionEDI:NumeroLote"));
    const QString calidad = TextoOd(articulo.get(), "CalidadConcertada").trimmed();
    const auto opcion = [&](const char *c) { return TextoOd(cliente.get(), c); };

    QString documento;
    const QString opcDocumento = opcion("OpcNumeroDocumento");
    const int registro = int(NumeroOd(linea.get(), "NumeroRegistro"));
    if (opcDocumento == QLatin1String("Numero AVIEXP")) {
        const auto pedido = FilaOd(QStringLiteral("SELECT Observaciones FROM LPEDIDO WHERE NumeroRegistro = ") + QString::number(registro)
                                 + QStringLiteral(" AND Linea = ") + QString::number(int(NumeroOd(linea.get(), "LineaRegistro"))));
        const QString observaciones = TextoOd(pedido.get(), "Observaciones");
        documento = (!pedido || observaciones.isEmpty() || observaciones.count(QStringLiteral(" - ")) == 1)
            ? nota + u'/' + QString::number(LineaAlbaran)
            : observaciones;
    } else if (opcDocumento == QLatin1String("Numero Pedido") && linea) {
        // The note's order text is the fallback; an order found under the line's register replaces
        // it, even with an empty text. For options other than these two the document number stays
        // blank.
        documento = TextoOd(albaran.get(), "SuPedido");
        if (const auto pedido = FilaOd(QStringLiteral("SELECT SuPedido FROM PEDIDO WHERE NumeroRegistro = ") + QString::number(registro)))
            documento = TextoOd(pedido.get(), "SuPedido");
    }

    TfGENEINIC &nucleo = NucleoRequerido("TfGENEINIC.AperturaTablaOK");
    auto tabla = std::make_unique<TKRMTable>();
    tabla->SetTableName(TModuloDatos::NombreTablaReal(QStringLiteral("ODETTE")));
    const QString numero = EtiquetaOd(Odette.NumeroEtiqueta);
    try {
        // Thrown inside the try so that a table that does not open ends in the same message as a
        // row that does not post.
        if (!nucleo.AperturaTablaOK(tabla.get())) throw EDatabaseError(QStringLiteral("No se puede abrir ODETTE"));
        tabla->Append();
        const auto poner = [&](const char *c, const QString &v) { tabla->FieldByName(QString::fromLatin1(c))->SetAsString(v); };
        const auto ponerNumero = [&](const char *c, double v) { tabla->FieldByName(QString::fromLatin1(c))->SetAsFloat(v); };
        poner("CodigoEtiqueta", numero);
        // The customer's own name is never printed: it only decides whether the note's Nombre or,
        // when the customer has none, the note's RazonSocial heads the address.
        poner("Receptor", (opcion("Nombre").isEmpty() ? TextoOd(albaran.get(), "RazonSocial") : TextoOd(albaran.get(), "Nombre")) + kSaltoOdette
                              + TextoOd(albaran.get(), "Direccion") + kSaltoOdette + TextoOd(albaran.get(), "CodigoPostal") + u' '
                              + TextoOd(albaran.get(), "Poblacion") + u' ' + TextoOd(albaran.get(), "Provincia") + u' '
                              + TextoOd(albaran.get(), "Pais"));
        poner("OpcMuellePuerta", opcion("OpcMuellePuerta"));
        // The pattern of the optional fields: the option is copied even when empty, but its data
        // is filled in only when the option has a text. Supplier reference, date, serial number
        // and lot follow the same rule.
        if (!opcion("OpcMuellePuerta").isEmpty()) poner("MuellePuerta", TextoOd(albaran.get(), "CodigoDireccionEnvio"));
        poner("OpcNumeroDocumento", opcDocumento);
        poner("NumeroDocumento", documento);
        poner("DireccionProveedor", almacen::PrimerValor(QStringLiteral("SELECT DireccionProveedor FROM PARAODET")));
        ponerNumero("PesoNeto", Odette.PesoNeto);
        ponerNumero("PesoBruto", Odette.PesoBruto);
        ponerNumero("Cantidad", Odette.Cantidad);
        poner("NumeroBultos", Odette.NumeroBultos);
        poner("OpcPeso", opcion("OpcPeso"));
        const QString opcReferencia = OpcionReferenciaOdette(opcion("OpcReferencia"), calidad);
        poner("OpcReferencia", opcReferencia);
        QString version, descripcion;
        if (!opcReferencia.isEmpty()) {
            poner("Referencia", ElementoOd(especificacion, 0));
            version = ElementoOd(especificacion, 1);
            descripcion = ElementoOd(especificacion, 2);
        }
        poner("OpcCantidad", TextoOd(articulo.get(), "UnidadMedida"));
        poner("OpcReferenciaProveedor", opcion("OpcReferenciaProveedor"));
        if (!opcion("OpcReferenciaProveedor").isEmpty()) poner("ReferenciaProveedor", codigoArticulo);
        poner("IdtReferenciaProveedor", opcion("IdtReferenciaProveedor"));
        // The customer's version wins over the article's, and the description works alike. Both
        // are still empty here when the reference option is, so the article's own texts are then
        // used.
        poner("ModalidadIngenieria", version.isEmpty() ? TextoOd(articulo.get(), "Version") : version);
        poner("Descripcion", descripcion.isEmpty() ? TextoOd(articulo.get(), "Descripcion") : descripcion);
        poner("CodigoProveedor", opcion("CodigoProveedor"));
        poner("OpcFecha", opcion("OpcFecha"));
        if (!opcion("OpcFecha").isEmpty())
            if (const TField *f = albaran ? albaran->FindField(QStringLiteral("Fecha")) : nullptr; f && !f->IsNull())
                tabla->FieldByName(QStringLiteral("Fecha"))->SetAsDateTime(f->AsDateTime());
        poner("OpcNumeroSerie", opcion("OpcNumeroSerie"));
        // The serial number is the label code itself, padding included.
        if (!opcion("OpcNumeroSerie").isEmpty()) poner("NumeroSerie", numero);
        const QString opcLote = OpcionLoteOdette(ElementoOd(especificacion, 3), opcion("OpcNumeroLote"), calidad);
        poner("OpcNumeroLote", opcLote);
        if (!opcLote.isEmpty()) poner("NumeroLote", TextoOd(linea.get(), "NumeroLote"));
        tabla->Post();
    } catch (const std::exception &) {
        try {
            // Cancel has its own try because it may throw as well, for instance when the table
            // never opened, and that must not keep the message from the user. The error is not
            // passed on, so the group continues with its next label.
            tabla->Cancel();
        } catch (const std::exception &) {
        }
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible grabar la etiqueta Odette Nº ") + numero
                             + QStringLiteral("! Revise el contador en los parametros de EDI-Odette"));
    }
}

void TfFACTEMPA::ListarEtiquetasOdette()
{
    // Called before the presets are changed, since the last statement goes through the ModuloDatos
    // pointer.
    ModuloDatosRequerido("TModuloDatos.LlamarPrograma");
    // The labels this run wrote (none: the code 00000000 alone), each with its own date.
    PresetListadoEtiquetasOdette.DesdeCodigo = EtiquetaOd(Odette.PrimeraEtiqueta);
    // The presets are globals handed to the listing form, so they have to be set before
    // LlamarPrograma creates it.
    PresetListadoEtiquetasOdette.HastaCodigo = EtiquetaOd(Odette.UltimaEtiqueta);
    PresetListadoEtiquetasOdette.FechaEnvio = QStringLiteral("Fecha Etiqueta");
    ImprimirDirectamente = false;
    ModuloDatos->LlamarPrograma(QStringLiteral("TfODETLETI"), QStringLiteral("fODETLETI"), QStringLiteral("Create"));
}
