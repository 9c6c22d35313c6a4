// TMDFacturacion: the packing list of a delivery note (LPACKING): its packages and containers
// built from the lines and their packaging (the customer's article specification first, the
// article's otherwise), and its weights, label counts, volume and packaging text. Eco-tax lines
// (9000 and above) carry a fee, no goods: they are never packed.
//
// The note number reaches SQL as an integer; texts only as quoted literals.
#include "sales/Factmodu.h"
#include "sales/FactmodX.h"
#include "sales/VentasImpuestoEcologico.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiExpresiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/Variant.h"
#include "warehouse/AlmamoduSQL.h"

#include <QList>
#include <QStringList>

#include <exception>
#include <utility>

namespace {


// An absent column and a NULL both come back as empty text, which is what lets the
// customer-or-article choice in GenerarPackingList test isEmpty alone.
QString TextoPacking(const TKRMQuery &q, const char *Campo)
{
    const TField *f = q.FindField(QString::fromLatin1(Campo));
    return f && !f->IsNull() ? f->AsString() : QString();
}

// An absent column and a NULL both read as 0, so a customer figure left NULL gives way to the
// article's, and a NULL weight or label count adds nothing to the totals.
double RealPacking(const TKRMQuery &q, const char *Campo)
{
    const TField *f = q.FindField(QString::fromLatin1(Campo));
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

// A real as the statements write it: six decimals with a point, quoted.
QString ValorPacking(double v)
{
    return ConvertirVariantEnTexto(Variant(v), QString());
}

// One row of the packing list's source: a line (or a group of lines) with its packaging.
struct OrigenPacking
{
    // The delivery note line the goods come from; for a group, the lowest line number in it. It is
    // stored as LineaAlbaran, through which CalcularPesosPackingList finds the article again.
    int linea = 0;
    // masaNeta is per unit of cantidad. porEnvase is the quantity one package holds and
    // envasesContenedor the packages one container holds; 0 in either means that limit is not set.
    double cantidad = 0, masaNeta = 0, porEnvase = 0, envasesContenedor = 0;
    QString envase, contenedor;
};

// The tare and dimensions of a packaging code; 0 and empty when ENVASE has no such row.
struct EnvasePacking
{
    double peso = 0;
    // Kept as text: it is copied into LPACKING, and CalcularPesosPackingList later multiplies its
    // dimensions out into a volume.
    QString medidas;
};

// An empty code skips the query, and a query that does not open or finds no row leaves the
// defaults, so an unknown packaging weighs nothing instead of stopping the list.
EnvasePacking LeerEnvasePacking(const QString &Codigo)
{
    EnvasePacking e;
    if (Codigo.isEmpty()) return e;
    if (auto q = almacen::Abrir(nullptr, QStringLiteral("SELECT Peso, Medidas FROM ENVASE WHERE Codigo = ") + almacen::Literal(Codigo));
        q && !q->Eof()) {
        e.peso = RealPacking(*q, "Peso");
        e.medidas = TextoPacking(*q, "Medidas");
    }
    return e;
}

} // namespace

// Reads the note's lines with their packaging into memory, cuts each quantity into packages of at
// most one package's capacity, writes one LPACKING row per package and finally has the weights
// computed from those rows. Line, package and container numbers start from 1 on each call.
void TMDFacturacion::GenerarPackingList(int NumeroAlbaran)
{
    QString agrupar;
    ConfirmacionSegunSilencio(QStringLiteral("¿Desea agrupar los datos de las líneas con el mismo Código de Artículo y Número de Lote?"),
                              QStringLiteral("NO"), agrupar);
    // Created after the question has been answered and kept until the method returns, so it spans
    // the queries, the inserts and the weight calculation.
    CursorEspera espera;
    const QString nota = QString::number(NumeroAlbaran);
    // The customer-article value when it is set (non-zero, non-empty), the article's otherwise.
    // The customer-article value when it is set (non-zero, non-empty), the article's otherwise.
    const QList<std::pair<const char *, const char *>> columnas = {
        {"A.MasaNeta", "MasaNeta"},
        {"CA.CantidadPorEnvase", "CantidadPorEnvaseCliente"},
        {"A.CantidadPorEnvase", "CantidadPorEnvase"},
        {"CA.CantidadEnvasesContenedor", "CantidadEnvasesContenedorCliente"},
        {"A.CantidadEnvasesContenedor", "CantidadEnvasesContenedor"},
        {"CA.CodigoEnvase", "CodigoEnvaseCliente"},
        {"A.CodigoEnvase", "CodigoEnvase"},
        {"CA.CodigoEnvaseContenedor", "CodigoEnvaseContenedorCliente"},
        {"A.CodigoEnvaseContenedor", "CodigoEnvaseContenedor"},
    };
    // Only the exact answer "SI" groups; any other text, empty included, keeps one source row per
    // line.
    const bool agrupado = agrupar == QLatin1String("SI");
    QStringList lista;
    // A grouped statement may only select grouped or aggregated columns, so each packaging column
    // is wrapped: A.MasaNeta becomes MAX(A.MasaNeta) AS MasaNeta. The customer and article codes
    // are in the GROUP BY, so MAX is a way to carry their values through, not a choice between
    // different articles. The aliases are the same in both forms, so the reading code need not
    // know which one ran.
    for (const auto &[expresion, alias] : columnas)
        lista << (agrupado ? QStringLiteral("MAX(%1) AS %2") : QStringLiteral("%1 AS %2")).arg(QLatin1String(expresion), QLatin1String(alias));
    // The inner join drops lines whose article is not in ARTICULO, while the left join keeps those
    // without a customer specification, whose CA columns then come back NULL.
    const QString origen = QStringLiteral(" FROM LALBARAN LA INNER JOIN ARTICULO A ON A.Codigo = LA.CodigoArticulo"
                                          " LEFT OUTER JOIN CLIEARTI CA ON CA.CodigoCliente = LA.CodigoCliente AND CA.CodigoArticulo = LA.CodigoArticulo"
                                          " WHERE LA.NumeroAlbaran = ")
                           + nota + QStringLiteral(" AND LA.Linea < ") + QString::number(ventas::kPrimeraLineaImpuestoEcologico);
    // Grouping changes how goods are packed, not just how they are listed: lines of 30 and 20 with
    // 40 per package give packages of 30 and 20 ungrouped, but 40 and 10 grouped. MIN(LA.Linea)
    // stands for the group and, being column 1, also sets its order.
    const QString sql = agrupado
                            ? QStringLiteral("SELECT MIN(LA.Linea) AS Linea, LA.CodigoArticulo, LA.Version, LA.NumeroLote, SUM(LA.Cantidad) AS Cantidad, ")
                                  + lista.join(QStringLiteral(", ")) + origen
                                  + QStringLiteral(" GROUP BY LA.CodigoCliente, LA.CodigoArticulo, LA.Version, LA.NumeroLote ORDER BY 1")
                            : QStringLiteral("SELECT LA.Linea, LA.CodigoArticulo, LA.Version, LA.NumeroLote, LA.Cantidad, ")
                                  + lista.join(QStringLiteral(", ")) + origen + QStringLiteral(" ORDER BY LA.Linea");
    // The rows are copied out and the query released before the packaging lookups and inserts
    // begin.
    QList<OrigenPacking> filas;
    if (auto q = almacen::Abrir(nullptr, sql)) {
        // The choice is made field by field, so a customer's quantity per package can combine with
        // the article's container code. A customer value of 0 cannot override the article's.
        const auto real = [&q](const char *cliente, const char *articulo) {
            const double v = RealPacking(*q, cliente);
            return v != 0 ? v : RealPacking(*q, articulo);
        };
        const auto texto = [&q](const char *cliente, const char *articulo) {
            const QString v = TextoPacking(*q, cliente);
            return !v.isEmpty() ? v : TextoPacking(*q, articulo);
        };
        for (q->First(); !q->Eof(); q->Next()) {
            OrigenPacking o;
            o.linea = q->FieldByName(QStringLiteral("Linea"))->AsInteger();
            o.cantidad = RealPacking(*q, "Cantidad");
            o.masaNeta = RealPacking(*q, "MasaNeta");
            o.porEnvase = real("CantidadPorEnvaseCliente", "CantidadPorEnvase");
            o.envasesContenedor = real("CantidadEnvasesContenedorCliente", "CantidadEnvasesContenedor");
            o.envase = texto("CodigoEnvaseCliente", "CodigoEnvase");
            o.contenedor = texto("CodigoEnvaseContenedorCliente", "CodigoEnvaseContenedor");
            filas << o;
        }
    }

    qint16 lineaPacking = 1;
    // These counters run on across the lines and are not reset for each one, so packages of
    // different lines can share a container. posicion is the 1-based place of the next package in
    // the current container.
    int numeroEnvase = 1, numeroContenedor = 1, posicion = 1;
    for (const OrigenPacking &o : filas) {
        const EnvasePacking envase = LeerEnvasePacking(o.envase);
        const EnvasePacking contenedor = LeerEnvasePacking(o.contenedor);
        // Without a quantity per package the whole line goes into a single package. With one, a
        // line of 25 at 10 per package gives packages of 10, 10 and 5.
        const double capacidad = o.porEnvase <= 0 ? o.cantidad : o.porEnvase;
        double resto = o.cantidad;
        // A zero capacity (a line of quantity 0) would never empty the line.
        if (capacidad == 0) continue;
        // Repeated subtraction of reals can leave a tiny remainder, which an exact comparison with
        // 0 would turn into one more package.
        while (!EsCero(resto)) {
            const double q = qMin(resto, capacidad);
            try {
                // The list is the table name followed by Field=value entries, one per line once
                // joined with kCRLF. Container number 0 marks a package that travels in no
                // container; the container query in CalcularPesosPackingList excludes it. PesoNeto
                // is the unit mass times this package's quantity, not the line's.
                QStringList datos{QStringLiteral("LPACKING"),
                                  QStringLiteral("NumeroAlbaran=") + nota,
                                  QStringLiteral("Linea=") + QString::number(lineaPacking),
                                  QStringLiteral("LineaAlbaran=") + QString::number(o.linea),
                                  QStringLiteral("NumeroEnvase=") + QString::number(numeroEnvase),
                                  QStringLiteral("NumeroEnvaseContenedor=")
                                      + QString::number(o.envasesContenedor != 0 ? numeroContenedor : 0),
                                  QStringLiteral("CodigoEnvase=") + o.envase,
                                  QStringLiteral("CodigoEnvaseContenedor=") + o.contenedor,
                                  QStringLiteral("Cantidad=") + ConvertirVariantEnTexto(Variant(q), QStringLiteral("Desentrecomillar")),
                                  QStringLiteral("PesoNeto=")
                                      + ConvertirVariantEnTexto(Variant(o.masaNeta * q), QStringLiteral("Desentrecomillar")),
                                  QStringLiteral("MedidasEnvase=") + envase.medidas,
                                  QStringLiteral("PesoEnvase=") + ConvertirVariantEnTexto(Variant(envase.peso), QStringLiteral("Desentrecomillar")),
                                  QStringLiteral("MedidasEnvaseContenedor=") + contenedor.medidas,
                                  QStringLiteral("PesoEnvaseContenedor=")
                                      + ConvertirVariantEnTexto(Variant(contenedor.peso), QStringLiteral("Desentrecomillar"))};
                // Texts arrive as they are: a line break would split the parameter list.
                for (QString &d : datos) d.replace(kCRLF, QStringLiteral(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
                TModuloDatos::InsertSQL(datos.join(kCRLF), QStringLiteral("Database"), QStringLiteral("NoSustituirComillaDoble"));
            } catch (const std::exception &) {
                // One package that cannot be built or written does not stop the others.
            }
            // Closes the container once its last package is placed. With 2 per container, packages
            // 1 and 2 go to container 1 and package 3 to container 2; posicion drops to 0 here
            // because the increment below brings it back to 1. An envasesContenedor of 0 never
            // matches, as posicion is at least 1 at this test.
            if (double(posicion) == o.envasesContenedor) {
                posicion = 0;
                ++numeroContenedor;
            }
            // These steps stay outside the try: if a failed insert skipped the subtraction, the
            // loop would repeat the same package without end. A failed package therefore leaves a
            // gap in the numbering.
            ++numeroEnvase;
            ++posicion;
            resto -= q;
            ++lineaPacking;
        }
    }
    // Must come after the inserts, since it reads the packages back from LPACKING. It runs even
    // when no row was written.
    CalcularPesosPackingList(NumeroAlbaran);
}

// Works only from the stored LPACKING rows, in three stages: packages, then containers, then the
// totals on the ALBARAN row. Results are overwritten, not added to, so it can be called again
// after the rows change.
void TMDFacturacion::CalcularPesosPackingList(int NumeroAlbaran)
{
    // An extension replaces the whole calculation, the update of ALBARAN included.
    if (MetodoExtImplementado(QStringLiteral("CalcularPesosPackingList"))) {
        Extension().CalcularPesosPackingList(NumeroAlbaran);
        return;
    }
    const QString nota = QString::number(NumeroAlbaran);
    const auto ejecutar = [](const QString &s) { TModuloDatos::EjecutarSentenciaSQL(s, QStringLiteral("Database"), QString()); };

    double neto = 0, brutoEnvases = 0, volumenEnvases = 0, brutoContenedores = 0, volumenContenedores = 0;
    int envases = 0, contenedores = 0;
    QString descripcion;

    struct Paquete
    {
        int contenedor, envase;
        double neto, tara, etiquetasEnvase, etiquetasArticulo;
        QString medidas, descripcion;
    };
    // Collected in full before the first UPDATE, because the updates change the same table the
    // query reads.
    QList<Paquete> paquetes;
    // One row per package, adding up the LPACKING rows that share its numbers and packaging code.
    // ROUND with a third argument of 1 truncates, so a quantity of 2.7 asks for 2 article labels,
    // and only articles marked "SI" ask for any. A packaging code not in ENVASE makes the
    // subqueries NULL, which the readers turn into 0 and empty text.
    if (auto q = almacen::Abrir(
            nullptr,
            QStringLiteral("SELECT LP.NumeroEnvaseContenedor, LP.NumeroEnvase, MIN(LP.MedidasEnvase) AS MedidasEnvase     , SUM(LP.PesoNeto) AS "
                           "PesoNeto, MIN(LP.PesoEnvase) AS PesoEnvase     , (SELECT Descripcion FROM ENVASE WHERE Codigo = LP.CodigoEnvase) AS "
                           "DescripcionEnvase     , (SELECT ISNULL(NumeroEtiquetas, 0) FROM ENVASE WHERE Codigo = LP.CodigoEnvase) AS "
                           "NumeroEtiquetasEnvase     , SUM(CASE WHEN ISNULL(A.ConEtiquetaArticulo, 'NO') = 'SI'            THEN "
                           "ROUND(LP.Cantidad, 0, 1) ELSE 0 END) AS NumeroEtiquetas FROM LPACKING LP INNER JOIN LALBARAN LA ON LA.NumeroAlbaran = "
                           "LP.NumeroAlbaran AND LA.Linea = LP.LineaAlbaran INNER JOIN ARTICULO A ON A.Codigo = LA.CodigoArticulo LEFT OUTER JOIN "
                           "ENVASE E ON E.Codigo = LP.CodigoEnvase WHERE LP.NumeroAlbaran = ")
                + nota + QStringLiteral(" GROUP BY LP.NumeroEnvaseContenedor, LP.NumeroEnvase, LP.CodigoEnvase") + QStringLiteral(" ORDER BY 1")))
        for (q->First(); !q->Eof(); q->Next())
            paquetes << Paquete{int(RealPacking(*q, "NumeroEnvaseContenedor")), int(RealPacking(*q, "NumeroEnvase")), RealPacking(*q, "PesoNeto"),
                                RealPacking(*q, "PesoEnvase"), RealPacking(*q, "NumeroEtiquetasEnvase"), RealPacking(*q, "NumeroEtiquetas"),
                                TextoPacking(*q, "MedidasEnvase"), TextoPacking(*q, "DescripcionEnvase")};
    for (const Paquete &p : paquetes) {
        // The package's gross weight is its net weight plus its tare: 12 and 0.5 give 12.5.
        ejecutar(QStringLiteral("UPDATE LPACKING SET PesoBrutoConEnvase = ") + ValorPacking(p.neto + p.tara)
                 + QStringLiteral("                  , CantidadEtiqEnvase = ") + ValorPacking(p.etiquetasEnvase)
                 + QStringLiteral("                  , CantidadEtiqArticulo = ") + ValorPacking(p.etiquetasArticulo)
                 + QStringLiteral(" WHERE NumeroAlbaran = ") + nota + QStringLiteral("   AND NumeroEnvaseContenedor = ")
                 + QString::number(p.contenedor) + QStringLiteral("   AND NumeroEnvase = ") + QString::number(p.envase));
        neto += p.neto;
        brutoEnvases += p.neto + p.tara;
        volumenEnvases += MultiplicarDimensiones(p.medidas);
        descripcion = p.descripcion;
    }
    envases = int(paquetes.size());

    struct Contenedor
    {
        int numero;
        double bruto, etiquetas;
        QString medidas, descripcion;
    };
    // The inner query adds net weight and package tare over a container's rows, and the
    // container's own tare is added once outside it: two packages of 10 + 1 in a container of 5
    // weigh 27. Containers whose code is not in ENVASE drop out through the inner join; if none
    // remains, the totals fall back to the packages.
    QList<Contenedor> lista;
    if (auto q = almacen::Abrir(
            nullptr,
            QStringLiteral("SELECT CONT.NumeroEnvaseContenedor, CONT.PesoEnvaseContenedor+CONT.PesoContenido AS PesoBrutoContenedor     , "
                           "CONT.MedidasEnvaseContenedor     , E.Descripcion AS DescripcionEnvase, ISNULL(E.NumeroEtiquetas, 0) AS "
                           "NumeroEtiquetas FROM (SELECT NumeroEnvaseContenedor, CodigoEnvaseContenedor, PesoEnvaseContenedor            , "
                           "SUM(PesoNeto+PesoEnvase) as PesoContenido, MedidasEnvaseContenedor       FROM LPACKING       WHERE NumeroAlbaran = ")
                + nota + QStringLiteral("         AND NumeroEnvaseContenedor <> 0")
                + QStringLiteral("       GROUP BY NumeroEnvaseContenedor, CodigoEnvaseContenedor, PesoEnvaseContenedor, MedidasEnvaseContenedor")
                + QStringLiteral("      ) CONT") + QStringLiteral(" INNER JOIN ENVASE E ON E.Codigo = CONT.CodigoEnvaseContenedor")
                + QStringLiteral(" ORDER BY 1")))
        for (q->First(); !q->Eof(); q->Next())
            lista << Contenedor{int(RealPacking(*q, "NumeroEnvaseContenedor")), RealPacking(*q, "PesoBrutoContenedor"), RealPacking(*q, "NumeroEtiquetas"),
                                TextoPacking(*q, "MedidasEnvaseContenedor"), TextoPacking(*q, "DescripcionEnvase")};
    for (const Contenedor &c : lista) {
        // The container's total is repeated on every row belonging to it, so these columns must
        // not be summed over the rows.
        ejecutar(QStringLiteral("UPDATE LPACKING SET PesoBrutoConContenedor = ") + ValorPacking(c.bruto)
                 + QStringLiteral("                  , CantidadEtiqContenedor = ") + ValorPacking(c.etiquetas)
                 + QStringLiteral(" WHERE NumeroAlbaran = ") + nota + QStringLiteral("   AND NumeroEnvaseContenedor = ")
                 + QString::number(c.numero));
        brutoContenedores += c.bruto;
        volumenContenedores += MultiplicarDimensiones(c.medidas);
        // The highest container number seen, not the number of rows read.
        contenedores = qMax(contenedores, c.numero);
        descripcion = c.descripcion;
    }

    QString embalaje;
    // Packages alone read "5 Envases"; containers and packages together read "2 Contenedores, 5
    // Envases". With neither, the last branch writes both counts as 0.
    if (contenedores > 0 && envases == 0)
        embalaje = descripcion;
    else if (envases > 0 && contenedores == 0)
        embalaje = QString::number(envases) + QStringLiteral(" Envases");
    else
        embalaje = QString::number(contenedores) + QStringLiteral(" Contenedores, ") + QString::number(envases) + QStringLiteral(" Envases");

    // Container totals, when not 0, replace the package totals instead of adding to them, because
    // a container's gross weight already includes its packages. The volume is scaled down last:
    // dimensions multiplying to 24,000,000 are stored as 0.024. NumeroBultos counts packages even
    // when there are containers.
    ejecutar(QStringLiteral("UPDATE ALBARAN SET PesoNeto = ") + ValorPacking(neto) + QStringLiteral("                 , PesoBruto = ")
             + ValorPacking(brutoContenedores != 0 ? brutoContenedores : brutoEnvases) + QStringLiteral("                 , Volumen = ")
             + ValorPacking((volumenContenedores != 0 ? volumenContenedores : volumenEnvases) / 1000000000.0)
             + QStringLiteral("                 , NumeroBultos = ") + ConvertirVariantEnTexto(Variant(envases), QString()) + QStringLiteral("                 , TipoEmbalaje = ")
             + almacen::Literal(embalaje) + QStringLiteral("  WHERE NumeroAlbaran = ") + nota);
}
