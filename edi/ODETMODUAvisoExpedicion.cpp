// TMDOdette::GenerarAlbaranEDI: the dispatch advice of a delivery note written from a template
// (ODETMODUPlantillas.h): the note's articles (and, with a packing list, its packages and
// containers) gathered into the caller's working tables, the line sections written per
// article, package group or container (flat or hierarchical), the segment, VDA record-type
// and hierarchy counters; its field values in ValorCampoAlbaranEDI.
#include "edi/ODETMODU.h"
#include "edi/ODETMODUPlantillas.h"

#include "edi/ODETMODX.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatoPlantilla.h"
#include "platform/rtl/StrConvert.h"
#include "warehouse/Almamodu.h"

#include <cmath>
#include <memory>

namespace {

// Fills a customer's message template with the data of one delivery note. The generator gathers
// the lines or packages into two working tables owned by the caller, one row per article and one
// per container code, and then emits the template sections in order while moving the cursors of
// those tables. Each field of a template is resolved at that moment, first from a context of
// counters and labels kept by the generator and then from ValorCampoAlbaranEDI, which reads the
// current rows. Cursor positions and context therefore have to be right before a section is
// emitted. This table maps the bracketed headings of the template to the section names used to
// emit them.
const TCabecerasPlantillaEDI kCabecerasAviso{{QStringLiteral("[SISTEMA]"), QStringLiteral("SISTEMA")},
                                             {QStringLiteral("[CABECERA]"), QStringLiteral("CABECERA")},
                                             {QStringLiteral("[LINEAS_CABECERA]"), QStringLiteral("LINEAS_CABECERA")},
                                             {QStringLiteral("[LINEAS_LINEAS]"), QStringLiteral("LINEAS_LINEAS")},
                                             {QStringLiteral("[LINEAS_PIE]"), QStringLiteral("LINEAS_PIE")},
                                             {QStringLiteral("[LINEAS_CONTENEDOR]"), QStringLiteral("LINEAS_CONTENEDOR")},
                                             {QStringLiteral("[PIE]"), QStringLiteral("PIE")}};

// What the generation shows the template besides the provider's values.
struct TContextoAviso
{
    // Number of the article group being written; it is set to 1 just before the line sections
    // start.
    int Posicion = 0;
    // Label and lot of the package being written. They are cleared around header and foot sections
    // so that those do not repeat the values of the last package.
    QString Etiqueta, Lote;
    int Registros[9] = {}; // record types 711 to 719
    // Nivel is the running hierarchy number and Padre the parent to quote. The other four remember
    // the number last given to each kind of level, so that a later level can point back to it.
    int Nivel = 0, Padre = 0, NivelS = 0, NivelO = 0, NivelT = 0, NivelP = 0;
    // Set by the hierarchical branch: 3 while a container section is written, 1 for the package
    // group inside it.
    int TipoJerarquia = 0;
    QString ClaseEnvase;
    // Packages in the current container and the quantity they add up to; only the hierarchical
    // branch computes them.
    double EnvasesContenedor = 0, CantidadContenedor = 0;
};

// Sets a field only if the table has it. The working tables belong to the caller and may lack a
// column, which is then skipped silently; a mistyped name is skipped just as silently.
void Poner(TDataSet *T, const char *Campo, const Variant &Valor)
{
    if (TField *f = T->FindField(QString::fromLatin1(Campo))) f->SetValue(Valor);
}

double Real(TDataSet *T, const char *Campo) { return RealCampoEDI(T, QString::fromLatin1(Campo)); }

// Finds the row of the key and edits it, or appends one.
void EditarOAgregar(TDataSet *T, const char *Clave, const QString &Valor)
{
    // Either way the row is left in edit or insert state, so the caller must Post it. This is what
    // merges lines: the second package of an article finds the row of the first and adds to it.
    if (T->Locate(QString::fromLatin1(Clave), Variant(Valor))) {
        T->Edit();
    } else {
        T->Append();
        Poner(T, Clave, Variant(Valor));
    }
}

bool AbrirQuery(TKRMQuery &q, const QString &Sql)
{
    // Closing first lets one query object be used for several statements in a row. A true result
    // only says that the statement ran; callers still have to check Eof for a row.
    q.Close();
    q.SetSQLText(Sql);
    return TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open"));
}

// The order data of a delivery-note line into the article row.
void DatosPedido(QObject *Propietario, TDataSet *T, const TKRMQuery &Albaran, int Registro, int LineaRegistro)
{
    const QString n = QString::number(Registro), l = QString::number(LineaRegistro);
    QString suPedido = ValorSentenciaEDI(QStringLiteral("SELECT SuPedido FROM PEDIDO WHERE NumeroRegistro = ") + n);
    // The customer's order number is taken from the order itself, and from the delivery note if
    // the order has none or does not exist.
    if (suPedido.isEmpty()) suPedido = TextoCampoEDI(&Albaran, QStringLiteral("SuPedido"));
    Poner(T, "SuPedido", Variant(suPedido));
    TKRMQuery q(Propietario);
    // Shared tail of the statement that looks for the delivery schedule messages naming this order
    // line. Sorted by date descending, so together with TOP 1 it gives the latest.
    const QString mensaje = QStringLiteral(" FROM LDELINS L JOIN DELINS D ON L.NumeroMensaje = D.NumeroMensaje WHERE "
                                           "L.NumeroRegistro = ")
                            + n + QStringLiteral(" AND L.LineaRegistro = ") + l + QStringLiteral(" ORDER BY D.FechaMensaje DESC ");
    TDateTime fechaMensaje = 0;
    QString numeroMensaje;
    if (AbrirQuery(q, QStringLiteral("SELECT TOP 1 D.NumeroMensaje, D.FechaMensaje") + mensaje) && !q.Eof()) {
        numeroMensaje = TextoCampoEDI(&q, QStringLiteral("NumeroMensaje"));
        fechaMensaje = FechaCampoDatosEDI(&q, QStringLiteral("FechaMensaje"));
    }
    Poner(T, "NumeroMensaje", Variant(numeroMensaje));
    // With no message found the date falls back to today, so the field holds a usable date even
    // for an order that did not arrive by EDI.
    Poner(T, "FechaMensajePedido", Variant::fromDateTime(fechaMensaje != 0 ? fechaMensaje : Date()));
    TDateTime fechaPedido = 0;
    if (AbrirQuery(q, QStringLiteral("SELECT Fecha FROM PEDIDO WHERE NumeroRegistro = ") + n) && !q.Eof())
        fechaPedido = FechaCampoDatosEDI(&q, QStringLiteral("Fecha"));
    // The order date falls back to the date of the delivery note when the order is missing or has
    // no date.
    Poner(T, "FechaRegistroPedido",
          Variant::fromDateTime(fechaPedido != 0 ? fechaPedido : FechaCampoDatosEDI(&Albaran, QStringLiteral("Fecha"))));
}

// The customer's specification values of an article; empty when it has none.
QList<Variant> Especificacion(int Cliente, const QString &Articulo, const QString &Campos)
{
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.MirarEspecificacionCliente"));
    const Variant e = MDAlmacen->MirarEspecificacionCliente(Cliente, Articulo, Campos);
    // Anything but an array means there is no specification. Callers test for the empty list and
    // leave the row's columns as they were, instead of overwriting them with blanks.
    if (!e.isArray()) return {};
    return e.items();
}

// "Cleaned": upper case (a to z) without ".", "+", ":" and "?". In an EDIFACT message the
// cleaned text is still a text: what service characters remain are released.
QString Limpio(const QString &Texto)
{
    QString r;
    for (const QChar c : Texto) {
        if (c == u'.' || c == u'+' || c == u':' || c == u'?') continue;
        // Lower and upper case ASCII letters lie 32 apart, so a (97) becomes A (65). Letters
        // outside a to z, such as ñ, pass unchanged. For example "ab.12+c" becomes "AB12C".
        r += (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 32) : c;
    }
    return r;
}

} // namespace

// Returns a text beginning with "Error:" if the note or the working tables are missing, otherwise
// whatever GrabarFicheroPlantillaEDI answers. QueryAlbaranEDI is a member and stays on the note's
// row while the sections are emitted, because ValorCampoAlbaranEDI reads from it.
QString TMDOdette::GenerarAlbaranEDI(int NumeroAlbaran, const QString &PathArchivo, const QString &CodigoCfgEDI,
                                    const QString &TipoMensaje, const QString &Matricula, const QString &HoraLlegada,
                                    const QString &FechaLlegada, bool ConListaEmpaque, bool IncluirCRLF, TKRMTable *Temporal,
                                    TKRMTable *TemporalContenedores)
{
    // An extension that implements this method takes over completely, with the same arguments,
    // before anything is read here.
    if (MetodoExtImplementado(QStringLiteral("GenerarAlbaranEDI")))
        return MDOdetteExt->GenerarAlbaranEDI(NumeroAlbaran, PathArchivo, CodigoCfgEDI, TipoMensaje, Matricula, HoraLlegada,
                                              FechaLlegada, ConListaEmpaque, IncluirCRLF, Temporal, TemporalContenedores);
    const QString numero = QString::number(NumeroAlbaran);
    const QString citado = Entrecomillar(numero);
    // A delivery note of no row is not answered with an empty advice.
    if (!AbrirQuery(*QueryAlbaranEDI, QStringLiteral("SELECT A.*, T.Nombre AS NombreTransportista  FROM ALBARAN AS A LEFT OUTER JOIN "
                                                     "TRANSPRT AS T ON A.CodigoTransporte = T.Codigo  WHERE A.NumeroAlbaran = ")
                                          + citado)
        || QueryAlbaranEDI->Eof())
        return QStringLiteral("Error: No se ha encontrado el albarán");
    // Both tables are needed even without a packing list. They are not emptied here, and the
    // quantities are added to any row found for the same article, so the caller has to pass them
    // empty to get the totals of this note alone.
    if (!Temporal || !TemporalContenedores) return QStringLiteral("Error: Faltan las tablas de trabajo del albarán");

    const TPlantillaEDI plantilla = LeerPlantillaEDI(CodigoCfgEDI, kCabecerasAviso);
    // Metodo ends up as the last line of the section; it decides later between the hierarchical
    // and the flat layout.
    for (const QString &l : plantilla.Seccion(QStringLiteral("SISTEMA"))) Metodo = l;

    TContextoAviso c;
    // Two prefixes pick the dialect, and whatever matches neither is handled as EDIFACT.
    const bool x12 = TipoMensaje.startsWith(QLatin1String("X12")), vda = TipoMensaje.startsWith(QLatin1String("VDA"));
    TEmisorPlantillaEDI emisor({}, false);
    // Any kind but VDA and X12 is an EDIFACT message (AVIEXP, DESADV): its texts are released.
    if (!vda && !x12) emisor.Escape = CaracteresServicioEDI(plantilla);
    // Counts by dialect what has been written. The counters are shared by reference with the value
    // function below, so a field such as NumeroSegmentos shows the count reached so far.
    emisor.Contar = [&](const QString &Linea) {
        if (vda) {
            const int tipo = Linea.left(3).toInt();
            // The record type is the first three characters. A line starting with 713 raises
            // Registros[2]; shorter lines and other types are not counted.
            if (Linea.size() >= 3 && tipo >= 711 && tipo <= 719) ++c.Registros[tipo - 711];
            return;
        }
        if (!x12) {
            if (CuentaComoSegmentoEDI(Linea, SinContarEDIFACT())) ++emisor.NumeroSegmentos;
            return;
        }
        if (!CuentaComoSegmentoEDI(Linea, SinContarX12())) return;
        ++emisor.NumeroSegmentos;
        // Only HL segments take part in the hierarchy; the other X12 segments have been counted
        // just above and are done.
        if (!Linea.startsWith(QLatin1String("HL*"))) return;
        ++c.Nivel;
        // The level code is the fourth piece between asterisks: in HL*3*2*P the pieces are HL, 3,
        // 2 and P. value(3) gives an empty text for a shorter segment, which matches none of the
        // codes and leaves the parent as it was.
        const QString codigo = Linea.split(u'*').value(3);
        if (codigo == QLatin1String("S")) {
            c.NivelS = c.Nivel;
            c.Padre = 0;
        } else if (codigo == QLatin1String("O")) {
            c.NivelO = c.Nivel;
            c.Padre = c.NivelS;
        } else if (codigo == QLatin1String("T")) {
            c.NivelT = c.Nivel;
            c.Padre = c.NivelO;
        } else if (codigo == QLatin1String("P")) {
            c.NivelP = c.Nivel;
            // A package level hangs from the last container level if there has been one, otherwise
            // directly from the order level.
            c.Padre = c.NivelT > 0 ? c.NivelT : c.NivelO;
        } else if (codigo == QLatin1String("I")) {
            c.Padre = c.NivelP;
        }
    };
    // Resolves a template field. Names that depend on the progress of the generation are answered
    // here from the context; the rest go on to ValorCampoAlbaranEDI. Since it captures by
    // reference, it sees the context as it is when the section is emitted, not as it was when this
    // was defined.
    const TValorCampoEDI valor = [&](const QString &Nombre, const QString &Formato) -> TCampoEDI {
        if (Nombre == QLatin1String("Matricula")) return FormatoPlantilla::Texto(Formato, Matricula);
        if (Nombre == QLatin1String("NumeroSegmentos")) return QString::number(emisor.NumeroSegmentos);
        // The prefix has 17 characters, so a length of 18 leaves room for exactly one more digit.
        // NumeroSegmentos713 thus reads type 713, index 2; a type outside 711 to 719 falls through
        // to the general lookup.
        if (Nombre.startsWith(QLatin1String("NumeroSegmentos71")) && Nombre.size() == 18) {
            const int tipo = Nombre.right(3).toInt();
            if (tipo >= 711 && tipo <= 719) return NumericoCampoEDI(Formato, c.Registros[tipo - 711]);
        }
        if (Nombre == QLatin1String("NivelJerarquico")) return NumericoCampoEDI(Formato, c.Nivel);
        if (Nombre == QLatin1String("NivelJerarquicoPadre")) return NumericoCampoEDI(Formato, c.Padre);
        if (Nombre == QLatin1String("NivelJerarquicoContenedor")) return NumericoCampoEDI(Formato, c.NivelT);
        if (Nombre == QLatin1String("TipoJerarquia")) return NumericoCampoEDI(Formato, c.TipoJerarquia);
        if (Nombre == QLatin1String("ClaseEnvase")) return c.ClaseEnvase;
        if (Nombre == QLatin1String("NumeroEnvasesContenedor")) return NumericoCampoEDI(Formato, c.EnvasesContenedor);
        if (Nombre == QLatin1String("CantidadPorContenedor")) return NumericoCampoEDI(Formato, c.CantidadContenedor);
        return ValorCampoAlbaranEDI(Nombre, Formato, TipoMensaje, FechaLlegada, HoraLlegada, c.Etiqueta, c.Lote, c.Posicion, Temporal,
                                    TemporalContenedores);
    };
    const auto emitir = [&](const char *seccion) { emisor.Emitir(plantilla.Seccion(QString::fromLatin1(seccion)), valor); };
    const int cliente = EnteroCampoEDI(QueryAlbaranEDI, QStringLiteral("CodigoCliente"));
    // The header goes out before the articles are gathered, so it cannot use fields that depend on
    // the rows filled below.
    emitir("CABECERA");

    TKRMQuery q(this), linea(this);
    // A package does not carry its lot; it is looked up in the delivery-note line that the package
    // refers to.
    const auto loteDe = [&](const TDataSet *Paquete) {
        return ValorSentenciaEDI(QStringLiteral("SELECT NumeroLote FROM LALBARAN  WHERE NumeroAlbaran = ")
                                 + Entrecomillar(TextoCampoEDI(Paquete, QStringLiteral("NumeroAlbaran"))) + QStringLiteral("  AND Linea = ")
                                 + Entrecomillar(TextoCampoEDI(Paquete, QStringLiteral("LineaAlbaran"))));
    };
    const auto envase = [&](const QString &Codigo, QString &Descripcion, QString &Tipo) {
        // PrimerValorEDI returns the selected columns joined by a vertical bar, so the order of
        // the columns in the SELECT fixes the section numbers: "Caja|T1" gives the description
        // Caja and the type T1.
        const QString r = TMDOdette::PrimerValorEDI(QStringLiteral("SELECT Descripcion, TipoEnvase FROM ENVASE WHERE Codigo = ")
                                                    + Entrecomillar(Codigo));
        Descripcion = r.section(u'|', 0, 0);
        Tipo = r.section(u'|', 1, 1);
    };
    if (ConListaEmpaque) {
        TKRMQuery paquetes(this);
        // With a packing list the source is one row per package. This pass only fills the two
        // tables; the sections are written afterwards, once the sums are complete.
        if (AbrirQuery(paquetes, QStringLiteral("SELECT * FROM LPACKING WHERE NumeroAlbaran = ") + numero)) {
            int contenedorAnterior = 0;
            for (paquetes.First(); !paquetes.Eof(); paquetes.Next()) {
                // A package whose delivery-note line is not found adds nothing to the articles,
                // but its container is still handled below.
                if (AbrirQuery(linea, QStringLiteral("SELECT * FROM LALBARAN  WHERE NumeroAlbaran = ")
                                          + Entrecomillar(TextoCampoEDI(&paquetes, QStringLiteral("NumeroAlbaran")))
                                          + QStringLiteral("  AND Linea = ")
                                          + Entrecomillar(TextoCampoEDI(&paquetes, QStringLiteral("LineaAlbaran"))))
                    && !linea.Eof()) {
                    // Fractions are cut off, not rounded: 12.9 counts as 12, both in Cantidad and
                    // in the running total.
                    const double cantidad = std::trunc(Real(&paquetes, "Cantidad"));
                    const QString articulo = TextoCampoEDI(&linea, QStringLiteral("CodigoArticulo"));
                    EditarOAgregar(Temporal, "CodigoArticulo", articulo);
                    Poner(Temporal, "DescripcionArticulo", Variant(TextoCampoEDI(&linea, QStringLiteral("Descripcion"))));
                    // Cantidad is overwritten by each package, while NumeroEnvases and
                    // CantidadTotal accumulate. Packages of 50, 50 and 20 leave Cantidad 20,
                    // NumeroEnvases 3 and CantidadTotal 120.
                    Poner(Temporal, "Cantidad", Variant(int(cantidad)));
                    Poner(Temporal, "NumeroEnvases", Variant(int(Real(Temporal, "NumeroEnvases")) + 1));
                    Poner(Temporal, "CantidadTotal", Variant(Real(Temporal, "CantidadTotal") + cantidad));
                    const QString codigoEnvase = TextoCampoEDI(&paquetes, QStringLiteral("CodigoEnvase"));
                    QString descripcion, tipo;
                    envase(codigoEnvase, descripcion, tipo);
                    Poner(Temporal, "CodigoEnvase", Variant(codigoEnvase));
                    Poner(Temporal, "DescripcionEnvase", Variant(descripcion));
                    Poner(Temporal, "TipoEnvase", Variant(tipo));
                    // The two names are separated by a semicolon and the values come back in that
                    // order. In this branch the quantity per package is the one agreed with the
                    // customer; without a packing list it comes from the article's record.
                    const QList<Variant> e = Especificacion(cliente, articulo, QStringLiteral("CodigoAlternativo;CantidadPorEnvase"));
                    if (!e.isEmpty()) {
                        Poner(Temporal, "CodigoAlternativo", Variant(e.value(0).toString()));
                        Poner(Temporal, "CantidadPorEnvase", Variant(e.value(1).toDouble()));
                    }
                    const QString a = TMDOdette::PrimerValorEDI(QStringLiteral("SELECT UnidadMedida, Version, CodigoEAN FROM ARTICULO WHERE Codigo = ")
                                                                + Entrecomillar(articulo));
                    const QString unidad = a.section(u'|', 0, 0);
                    // An article without a unit of measure is reported as PCE.
                    Poner(Temporal, "UnidadMedida", Variant(unidad.isEmpty() ? QStringLiteral("PCE") : unidad));
                    Poner(Temporal, "Version", Variant(a.section(u'|', 1, 1)));
                    Poner(Temporal, "CodigoEAN", Variant(a.section(u'|', 2, 2)));
                    DatosPedido(this, Temporal, *QueryAlbaranEDI, EnteroCampoEDI(&linea, QStringLiteral("NumeroRegistro")),
                                EnteroCampoEDI(&linea, QStringLiteral("LineaRegistro")));
                    // These keys are also overwritten by each package, so an article spread over
                    // several lines keeps the line of its last package. DesdeNumeroEnvase and
                    // HastaNumeroEnvase later search with them.
                    Poner(Temporal, "NumeroAlbaran", Variant(EnteroCampoEDI(&paquetes, QStringLiteral("NumeroAlbaran"))));
                    Poner(Temporal, "LineaAlbaran", Variant(EnteroCampoEDI(&paquetes, QStringLiteral("LineaAlbaran"))));
                    Poner(Temporal, "RegistroPedido", Variant(EnteroCampoEDI(&linea, QStringLiteral("NumeroRegistro"))));
                    Poner(Temporal, "LineaRegistroPedido", Variant(EnteroCampoEDI(&linea, QStringLiteral("LineaRegistro"))));
                    // Posted for every package, so that the search for the next one finds this row
                    // and its sums.
                    Temporal->Post();
                }
                const QString contenedor = TextoCampoEDI(&paquetes, QStringLiteral("CodigoEnvaseContenedor"));
                if (!contenedor.isEmpty()) {
                    // One row per container code, not per physical container; the count of
                    // containers is kept in NumeroContenedores.
                    if (TemporalContenedores->Locate(QStringLiteral("CodigoContenedor"), Variant(contenedor))) {
                        TemporalContenedores->Edit();
                    } else {
                        QString descripcion, tipo;
                        envase(contenedor, descripcion, tipo);
                        TemporalContenedores->Append();
                        Poner(TemporalContenedores, "CodigoContenedor", Variant(contenedor));
                        Poner(TemporalContenedores, "DescripcionContenedor", Variant(descripcion));
                        Poner(TemporalContenedores, "TipoContenedor", Variant(tipo));
                        // The count starts at 0 because the step below, shared by new and existing
                        // rows, adds the first container.
                        Poner(TemporalContenedores, "NumeroContenedores", Variant(0));
                    }
                    const int numeroContenedor = EnteroCampoEDI(&paquetes, QStringLiteral("NumeroEnvaseContenedor"));
                    // A container holds several packages and must count once, so only a change of
                    // number from the previous package adds one. Container numbers 1, 1, 2 in
                    // sequence give 2. Numbers of 0 or less do not count.
                    if (numeroContenedor > 0 && numeroContenedor != contenedorAnterior)
                        Poner(TemporalContenedores, "NumeroContenedores",
                              Variant(int(Real(TemporalContenedores, "NumeroContenedores")) + 1));
                    TemporalContenedores->Post();
                    // Remembered after the comparison; updating it earlier would make each number
                    // equal to itself and nothing would be counted. Packages without a container
                    // leave it untouched.
                    contenedorAnterior = numeroContenedor;
                }
            }
        }
        c.Posicion = 1;
        // Common tail for the container and package statements of the hierarchical layout. The
        // join with LALBARAN is what allows filtering packages by article.
        const QString filtro = QStringLiteral(" FROM LPACKING LP   JOIN LALBARAN LA ON LP.NumeroAlbaran = LA.NumeroAlbaran AND "
                                              "LP.LineaAlbaran = LA.Linea  WHERE LP.NumeroAlbaran = ")
                               + citado;
        // The hierarchical layout needs both the setting in the template and at least one
        // container. A note without containers is written flat even if the template asks for the
        // hierarchy.
        if (Metodo == QLatin1String("Jerarquico") && !TemporalContenedores->IsEmpty()) {
            for (Temporal->First(); !Temporal->Eof(); Temporal->Next()) {
                const QString articulo = Entrecomillar(TextoCampoEDI(Temporal, QStringLiteral("CodigoArticulo")));
                TKRMQuery contenedores(this);
                // The containers that hold this article, each number once and in ascending order.
                // An article whose query fails is passed over, and the others are still written.
                if (!AbrirQuery(contenedores, QStringLiteral("SELECT DISTINCT(LP.NumeroEnvaseContenedor)") + filtro
                                                  + QStringLiteral("   AND LA.CodigoArticulo = ") + articulo
                                                  + QStringLiteral(" ORDER BY LP.NumeroEnvaseContenedor ")))
                    continue;
                for (contenedores.First(); !contenedores.Eof(); contenedores.Next()) {
                    const QString n = Entrecomillar(contenedores.Fields().value(0) ? contenedores.Fields().value(0)->AsString() : QString());
                    ++c.Nivel;
                    c.NivelT = c.Nivel;
                    // The context is set up completely before the container section is emitted,
                    // because its fields are resolved during that call.
                    c.TipoJerarquia = 3;
                    c.ClaseEnvase = QStringLiteral("M");
                    // The label is repeated on the packages of a container, so the first row by
                    // Linea is enough to get it.
                    c.Etiqueta = ValorSentenciaEDI(QStringLiteral("SELECT TOP 1 NumeroEtiquetaContenedor FROM LPACKING  WHERE NumeroAlbaran = ")
                                                   + citado + QStringLiteral("   AND NumeroEnvaseContenedor = ") + n
                                                   + QStringLiteral(" ORDER BY Linea"));
                    // A container section has no lot of its own; without this line it could show
                    // the lot of the last package of the container before.
                    c.Lote.clear();
                    emitir("LINEAS_CONTENEDOR");
                    // Narrows the search to the packages of this article inside this container.
                    // The listing and the count both use it, so the number announced in the header
                    // matches the packages that follow.
                    const QString condiciones = filtro + QStringLiteral("   AND LP.NumeroEnvaseContenedor = ") + n
                                                + QStringLiteral("   AND LA.CodigoArticulo = ") + articulo;
                    if (!AbrirQuery(q, QStringLiteral("SELECT LP.*") + condiciones + QStringLiteral(" ORDER BY LP.NumeroEnvase "))) continue;
                    ++c.Nivel;
                    // The package group hangs from the container opened just above, whose number
                    // was kept in NivelT.
                    c.Padre = c.NivelT;
                    c.TipoJerarquia = 1;
                    c.ClaseEnvase = QStringLiteral("S");
                    const Variant cuenta = TModuloDatos::EjecutarSentenciaSQLValor(QStringLiteral("SELECT COUNT(*)") + condiciones,
                                                                                   QStringLiteral("Database"), QString());
                    // If the count does not come back as a number, one package is assumed.
                    c.EnvasesContenedor = cuenta.isNumeric() ? cuenta.toDouble() : 1;
                    // Derived from the agreed quantity per package, not from the quantities
                    // packed: 4 packages of 25 give 100.
                    c.CantidadContenedor = c.EnvasesContenedor * Real(Temporal, "CantidadPorEnvase");
                    c.Etiqueta.clear();
                    emitir("LINEAS_CABECERA");
                    // One line section per package, each with its own label and lot; both are
                    // cleared again before the foot.
                    for (q.First(); !q.Eof(); q.Next()) {
                        c.Etiqueta = TextoCampoEDI(&q, QStringLiteral("NumeroEtiquetaEnvase"));
                        c.Lote = loteDe(&q);
                        emitir("LINEAS_LINEAS");
                    }
                    c.Etiqueta.clear();
                    c.Lote.clear();
                    emitir("LINEAS_PIE");
                }
            }
        } else {
            TKRMQuery paquetes(this);
            AbrirQuery(paquetes, QStringLiteral("SELECT * FROM LPACKING WHERE NumeroAlbaran = ") + numero);
            // The cursor of Temporal selects the article whose fields the sections show, so
            // nothing inside this loop may move it.
            for (Temporal->First(); !Temporal->Eof(); Temporal->Next()) {
                const QString articulo = TextoCampoEDI(Temporal, QStringLiteral("CodigoArticulo"));
                c.Etiqueta.clear();
                c.Lote.clear();
                emitir("LINEAS_CABECERA");
                // The result of opening the query was not tested, so this covers a failure: the
                // article still gets its header and foot, only without package lines.
                if (paquetes.Active())
                    for (paquetes.First(); !paquetes.Eof(); paquetes.Next()) {
                        // A package points to a delivery-note line and not to an article, so the
                        // article is looked up through the line and packages of other articles are
                        // skipped. The whole list is walked once per article.
                        const QString deLinea = ValorSentenciaEDI(
                            QStringLiteral("SELECT CodigoArticulo FROM LALBARAN  WHERE NumeroAlbaran = ")
                            + Entrecomillar(TextoCampoEDI(&paquetes, QStringLiteral("NumeroAlbaran"))) + QStringLiteral("  AND Linea = ")
                            + Entrecomillar(TextoCampoEDI(&paquetes, QStringLiteral("LineaAlbaran"))));
                        if (deLinea != articulo) continue;
                        c.Etiqueta = TextoCampoEDI(&paquetes, QStringLiteral("NumeroEtiquetaEnvase"));
                        c.Lote = loteDe(&paquetes);
                        emitir("LINEAS_LINEAS");
                    }
                c.Etiqueta.clear();
                c.Lote.clear();
                emitir("LINEAS_PIE");
                // The position advances once per article group, after its foot, so header,
                // packages and foot share the same number.
                ++c.Posicion;
            }
            // The container lines keep the position rule the customers' systems read: one
            // more before each, so after N article groups the first carries N + 2.
            for (TemporalContenedores->First(); !TemporalContenedores->Eof(); TemporalContenedores->Next()) {
                ++c.Posicion;
                emitir("LINEAS_CONTENEDOR");
            }
        }
    } else {
        // Without a packing list the rows come from the delivery-note lines themselves, again
        // merged by article. The container table is not touched in this branch.
        if (AbrirQuery(linea, QStringLiteral("SELECT * FROM LALBARAN WHERE NumeroAlbaran = ") + numero)) {
            for (linea.First(); !linea.Eof(); linea.Next()) {
                const QString articulo = TextoCampoEDI(&linea, QStringLiteral("CodigoArticulo"));
                EditarOAgregar(Temporal, "CodigoArticulo", articulo);
                Poner(Temporal, "DescripcionArticulo", Variant(TextoCampoEDI(&linea, QStringLiteral("Descripcion"))));
                Poner(Temporal, "Cantidad", Variant(int(std::trunc(Real(&linea, "Cantidad")))));
                // The packages are the line's own NumeroBultos, each cut to a whole number before
                // adding: 2 and 3 give 5.
                Poner(Temporal, "NumeroEnvases", Variant(int(Real(Temporal, "NumeroEnvases")) + int(std::trunc(Real(&linea, "NumeroBultos")))));
                // Adds the unrounded quantity, whereas Cantidad just above holds only the whole
                // part of the last line. Lines of 10.5 and 4 leave Cantidad 4 and CantidadTotal
                // 14.5.
                Poner(Temporal, "CantidadTotal", Variant(Real(Temporal, "CantidadTotal") + Real(&linea, "Cantidad")));
                const QList<Variant> e = Especificacion(cliente, articulo, QStringLiteral("CodigoAlternativo"));
                if (!e.isEmpty()) Poner(Temporal, "CodigoAlternativo", Variant(e.value(0).toString()));
                // This statement has one column more than that of the packing branch, so the EAN
                // code is section 3 here and section 2 there. Changing the column list means
                // renumbering the sections below.
                const QString a = TMDOdette::PrimerValorEDI(
                    QStringLiteral("SELECT UnidadMedida, Version, CantidadPorEnvase, CodigoEAN FROM ARTICULO WHERE Codigo = ")
                    + Entrecomillar(articulo));
                const QString unidad = a.section(u'|', 0, 0);
                Poner(Temporal, "UnidadMedida", Variant(unidad.isEmpty() ? QStringLiteral("PCE") : unidad));
                Poner(Temporal, "Version", Variant(a.section(u'|', 1, 1)));
                // The joined result is text, hence the conversion to a number.
                Poner(Temporal, "CantidadPorEnvase", Variant(ConvertirTextoEnReal(a.section(u'|', 2, 2), QString())));
                Poner(Temporal, "CodigoEAN", Variant(a.section(u'|', 3, 3)));
                DatosPedido(this, Temporal, *QueryAlbaranEDI, EnteroCampoEDI(&linea, QStringLiteral("NumeroRegistro")),
                            EnteroCampoEDI(&linea, QStringLiteral("LineaRegistro")));
                Poner(Temporal, "NumeroAlbaran", Variant(EnteroCampoEDI(&linea, QStringLiteral("NumeroAlbaran"))));
                Poner(Temporal, "LineaAlbaran", Variant(EnteroCampoEDI(&linea, QStringLiteral("Linea"))));
                Poner(Temporal, "RegistroPedido", Variant(EnteroCampoEDI(&linea, QStringLiteral("NumeroRegistro"))));
                Poner(Temporal, "LineaRegistroPedido", Variant(EnteroCampoEDI(&linea, QStringLiteral("LineaRegistro"))));
                Temporal->Post();
            }
        }
        c.Posicion = 1;
        // One group of three sections per article, with a single line section. Label and lot stay
        // empty, because no package is known.
        for (Temporal->First(); !Temporal->Eof(); Temporal->Next()) {
            emitir("LINEAS_CABECERA");
            emitir("LINEAS_LINEAS");
            emitir("LINEAS_PIE");
            ++c.Posicion;
        }
    }
    // Emitted last, so that the counters it usually closes the message with already include the
    // header and all line sections.
    emitir("PIE");
    return GrabarFicheroPlantillaEDI(emisor.Salida, PathArchivo, IncluirCRLF, QStringLiteral("Albaran"), NumeroAlbaran);
}

// Turns one field name of the template into its value, formatted with the mask in Plantilla. It
// has no state of its own: it reads the current rows of QueryAlbaranEDI, Temporal and
// TemporalContenedores, so the caller has to place them first. The names are tried in sequence and
// the first match returns.
TCampoEDI TMDOdette::ValorCampoAlbaranEDI(const QString &NombreCampo, const QString &Plantilla, const QString &TipoMensaje,
                                          const QString &FechaLlegada, const QString &HoraLlegada,
                                          const QString &NumeroEtiquetaEnvase, const QString &NumeroLote, int NumeroPosicion,
                                          TKRMTable *Temporal, TKRMTable *TemporalContenedores)
{
    const QString &n = NombreCampo;
    const auto es = [&](const char *nombre) { return n == QLatin1String(nombre); };
    const bool vda = TipoMensaje == QLatin1String("VDA");
    // "plain" in other kinds, "printf" in VDA.
    const auto texto = [&](const QString &v) { return vda ? FormatoPlantilla::Texto(Plantilla, v) : v; };
    const auto albaran = [&](const char *campo) { return TextoCampoEDI(QueryAlbaranEDI, QString::fromLatin1(campo)); };
    const auto articulo = [&](const char *campo) { return TextoCampoEDI(Temporal, QString::fromLatin1(campo)); };
    const auto realArticulo = [&](const char *campo) { return RealCampoEDI(Temporal, QString::fromLatin1(campo)); };
    // Prefers the registered name and falls back to the ordinary one when it is blank.
    const auto razon = [](const QString &r, const QString &nombre) { return r.isEmpty() ? nombre : r; };
    // With no field name only the mask is left, so it is fixed text of the template. DePlantilla
    // distinguishes it from data values.
    if (n.isEmpty()) return TCampoEDI::DePlantilla(FormatoPlantilla::Texto(Plantilla, QString()));

    TKRMQuery clienteQ(this);
    // Runs for every field that reaches this point, even those that need nothing from the
    // customer, so a template with many fields repeats it many times.
    clienteQ.SetSQLText(QStringLiteral("SELECT CadenaConexionEDI, CodigoProveedor, Nombre, RazonSocial, Direccion, CodigoPostal, "
                                       "Poblacion, Provincia, Pais, CodigoPais, CIF   FROM CLIENTE  WHERE Codigo = ")
                        + Entrecomillar(albaran("CodigoCliente")));
    if (TModuloDatos::EjecutarQuery(&clienteQ, QStringLiteral("Open"))) clienteQ.First();
    const auto cliente = [&](const char *campo) { return TextoCampoEDI(&clienteQ, QString::fromLatin1(campo)); };
    // Kept as a function so that the arrival texts are parsed only if the template asks for them;
    // a message without arrival fields never depends on what was typed there.
    const auto llegada = [&](const QString &t) { return FechaCampoEDI(Plantilla, StrToDateTime(t)); };

    if (es("BuzonEmisor")) return texto(BuzonEmisorEDI());
    if (es("BuzonReceptor")) return texto(BuzonReceptorEDI(cliente("CadenaConexionEDI")));
    if (es("NumeroMensaje") || es("NumeroUltimoMensaje")) return NumericoCampoEDI(Plantilla, 0);
    if (es("FechaMensaje")) return FechaCampoEDI(Plantilla, Date());
    if (es("FechaAlbaran")) return FechaCampoEDI(Plantilla, FechaCampoDatosEDI(QueryAlbaranEDI, QStringLiteral("Fecha")));
    if (es("HoraAlbaran")) return FechaCampoEDI(Plantilla, FechaCampoDatosEDI(QueryAlbaranEDI, QStringLiteral("Hora")));
    if (es("NumeroAlbaran")) {
        // Without a mask the number goes out as it is. With one, VDA formats it as a number and
        // the other kinds as an integer through a printf mask.
        if (Plantilla.isEmpty()) return albaran("NumeroAlbaran");
        return vda ? NumericoCampoEDI(Plantilla, RealCampoEDI(QueryAlbaranEDI, QStringLiteral("NumeroAlbaran")))
                   : EnteroPrintfEDI(Plantilla, albaran("NumeroAlbaran"));
    }
    if (es("FechaLlegada")) return llegada(FechaLlegada);
    if (es("HoraLlegada")) return llegada(HoraLlegada);
    if (es("PesoBrutoAlbaran")) return DecimalCampoEDI(Plantilla, RealCampoEDI(QueryAlbaranEDI, QStringLiteral("PesoBruto")));
    if (es("PesoNetoAlbaran")) return DecimalCampoEDI(Plantilla, RealCampoEDI(QueryAlbaranEDI, QStringLiteral("PesoNeto")));
    if (es("NumeroBultosAlbaran")) return NumericoCampoEDI(Plantilla, RealCampoEDI(QueryAlbaranEDI, QStringLiteral("NumeroBultos")));
    if (es("NombreEmisor")) return texto(NombreEmisorEDI());
    if (es("CodigoCliente")) return NumericoCampoEDI(Plantilla, RealCampoEDI(QueryAlbaranEDI, QStringLiteral("CodigoCliente")));
    if (es("CodigoProveedor")) {
        // The provider code is free text in the customer's record. A numeric one such as 12345
        // gets the mask; one such as A123 makes the conversion throw and is returned unformatted.
        try {
            return EnteroPrintfEDI(Plantilla, cliente("CodigoProveedor"));
        } catch (const EConvertError &) {
            return cliente("CodigoProveedor");
        }
    }
    if (es("NombreCliente")) return texto(cliente("Nombre"));
    if (es("DireccionCliente")) return texto(cliente("Direccion"));
    if (es("CodigoPostalCliente")) return texto(cliente("CodigoPostal"));
    if (es("PoblacionCliente")) return texto(cliente("Poblacion"));
    if (es("ProvinciaCliente")) return texto(cliente("Provincia"));
    if (es("PaisCliente")) return texto(cliente("Pais"));
    if (es("CodigoPaisCliente")) return texto(cliente("CodigoPais"));
    if (es("RazonSocialCliente")) return texto(razon(cliente("RazonSocial"), cliente("Nombre")));
    // The delivery data of these fields come from the note's own columns, not from the customer's
    // address table.
    if (es("NombreClienteEnvio") || es("NombreEnvio")) return texto(albaran("Nombre"));
    if (es("CodigoDireccionEnvio")) return texto(albaran("CodigoDireccionEnvio"));
    if (es("RazonSocialEnvio")) return razon(albaran("RazonSocial"), albaran("Nombre"));
    if (es("CodigoPostalEnvio")) return albaran("CodigoPostal");
    if (es("CodigoPaisEnvio")) return albaran("CodigoPais");
    if (es("DireccionEnvio") || es("PoblacionEnvio") || es("ProvinciaEnvio") || es("PaisEnvio"))
        return Corte35EDI(TextoCampoEDI(QueryAlbaranEDI, n.left(n.size() - 5)));
    if (es("NombreTransportista")) return texto(albaran("NombreTransportista"));
    if (es("CIFProveedor")) return EmpresaEDI(QStringLiteral("CIF"));
    if (es("CodigoPostalProveedor")) return EmpresaEDI(QStringLiteral("CodigoPostal"));
    if (es("TelefonoProveedor")) return EmpresaEDI(QStringLiteral("Telefono"));
    if (es("NombreProveedor") || es("RazonSocialProveedor")) return Corte35EDI(EmpresaEDI(QStringLiteral("RazonSocial")));
    if (es("DireccionProveedor") || es("PoblacionProveedor") || es("ProvinciaProveedor"))
        return Corte35EDI(EmpresaEDI(n.left(n.size() - 9)));
    if (es("NumeroPosicion")) return vda ? NumericoCampoEDI(Plantilla, NumeroPosicion) : QString::number(NumeroPosicion);
    if (es("NumeroEnvasesPosicion")) {
        const double v = realArticulo("NumeroEnvases");
        // Outside VDA the number is written without mask, and the cast to qint64 drops any
        // decimals.
        return vda ? NumericoCampoEDI(Plantilla, v) : QString::number(qint64(v));
    }
    // Here and in several fields below the template name equals the column name, so the name is
    // passed on directly. Such a column cannot be renamed without touching the templates.
    if (es("TipoEnvase") || es("DescripcionEnvase") || es("CodigoEnvase")) return texto(TextoCampoEDI(Temporal, n));
    // VDA quantities are multiplied by 1000 before formatting, so 12.5 becomes 12500; other kinds
    // keep the value. Cantidad and CantidadTotalArticulo follow the same rule, and the three must
    // stay in step.
    if (es("CantidadPorEnvase")) return NumericoCampoEDI(Plantilla, realArticulo("CantidadPorEnvase") * (vda ? 1000 : 1));
    if (es("UnidadMedida")) return texto(articulo("UnidadMedida"));
    if (es("LineaAlbaran")) return vda ? NumericoCampoEDI(Plantilla, realArticulo("LineaAlbaran")) : articulo("LineaAlbaran");
    if (es("NumeroEtiqueta")) return texto(NumeroEtiquetaEnvase);
    if (es("NumeroLote")) return texto(NumeroLote);
    // Codes and descriptions are cleaned of the separators before being written; the customer's
    // order number further down gets the same treatment.
    if (es("CodigoArticulo") || es("CodigoAlternativo") || es("CodigoEAN") || es("DescripcionArticulo") || es("Version"))
        return texto(Limpio(TextoCampoEDI(Temporal, n)));
    if (es("Cantidad")) return DecimalCampoEDI(Plantilla, realArticulo("Cantidad") * (vda ? 1000 : 1));
    if (es("NumeroEnvases")) return texto(articulo("NumeroEnvases"));
    if (es("PesoNetoArticulo")) return DecimalCampoEDI(Plantilla, realArticulo("PesoNetoArticulo"));
    if (es("CantidadTotalArticulo")) return DecimalCampoEDI(Plantilla, realArticulo("CantidadTotal") * (vda ? 1000 : 1));
    if (es("SuPedido")) return texto(Limpio(articulo("SuPedido")));
    if (es("RegistroPedido") || es("LineaRegistroPedido")) return NumericoCampoEDI(Plantilla, RealCampoEDI(Temporal, n));
    if (es("FechaRegistroPedido") || es("FechaMensajePedido")) return FechaCampoEDI(Plantilla, FechaCampoDatosEDI(Temporal, n));
    if (es("NumeroMensajeDELFOR")) return articulo("NumeroMensaje");
    // The lowest and the highest package number come from the packing list, for the note and line
    // stored in the current article row. Both fields share the statement and differ only in MIN or
    // MAX.
    if (es("DesdeNumeroEnvase") || es("HastaNumeroEnvase"))
        return texto(ValorSentenciaEDI(QStringLiteral("SELECT ") + (es("DesdeNumeroEnvase") ? QStringLiteral("MIN") : QStringLiteral("MAX"))
                                       + QStringLiteral("(NumeroEnvase) FROM LPACKING WHERE NumeroAlbaran = ")
                                       + QString::number(qint64(realArticulo("NumeroAlbaran"))) + QStringLiteral(" AND LineaAlbaran = ")
                                       + QString::number(qint64(realArticulo("LineaAlbaran")))));
    if (es("NumeroContenedoresPosicion")) {
        // Reads the current container row, so this and the three names below are meaningful while
        // the caller is walking the container table.
        const double v = RealCampoEDI(TemporalContenedores, QStringLiteral("NumeroContenedores"));
        return vda ? NumericoCampoEDI(Plantilla, v) : QString::number(qint64(v));
    }
    if (es("TipoContenedor") || es("DescripcionContenedor") || es("CodigoContenedor"))
        return texto(TextoCampoEDI(TemporalContenedores, n));
    // An unknown name is returned as literal text, which lets a template carry constants in the
    // place of a field. It also means that a mistyped field name appears in the message as
    // written, without an error.
    return TCampoEDI::DePlantilla(n);
}
