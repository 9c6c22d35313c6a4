// TfCCOMLDH2: the creation with its presets, the selection's checks and the documents of the
// suppliers with approved articles.
#include "purchasing/CCOMLDH2.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"
#include "platform/ui/Edit.h"

#include "ui_CCOMLDH2.h"

#include <QCoreApplication>

#include <memory>
#include "platform/rtl/Crlf.h"

// Prints the approved articles supplier by supplier: creation sets the type of format and any
// preset range, DatosListadoOK checks the selection, and GenerarFilas fills two temporary tables
// of the print engine. The header table gets one row per supplier and the lines table its
// articles, tied together by CodigoProveedor. The two script methods define those tables, so the
// column names there, in IndiceLineas, in CamposMaestros and in the row code must agree. The two
// globals carry a range from a caller into the next form created.
int ListadoArticulosHomologadosDesdeProveedor = 0;
int ListadoArticulosHomologadosHastaProveedor = 0;

namespace {


// A query of the company database opened on the statement (a failure is reported); none when
// it could not be opened.
std::unique_ptr<TKRMQuery> Abrir(const QString &Sentencia, const QString &Modo = QStringLiteral("Open"))
{
    // The query has no owner, so the unique_ptr alone frees it, also when the opening fails.
    // Callers must test the result for null before they read from it.
    auto q = std::make_unique<TKRMQuery>(nullptr);
    q->SetSQLText(Sentencia);
    if (!TModuloDatos::EjecutarQuery(q.get(), Modo)) return nullptr;
    return q;
}

} // namespace

TfCCOMLDH2::TfCCOMLDH2(QObject *Owner) : TListadoHomologacion(Owner), ui(new Ui::TfCCOMLDH2)
{
    ui->setupUi(this);
    EnlazarControles();
    // Assigned before Create(), so that FormCreate is already in place when the creation event
    // fires.
    OnCreate = [this](QObject *s) { FormCreate(s); };
    Create();
}

TfCCOMLDH2::~TfCCOMLDH2()
{
    // Frees just the structure of widget pointers; the widgets are children of the form and go
    // with it.
    delete ui;
}

void TfCCOMLDH2::FormCreate(QObject *)
{
    PrepararListado(QStringLiteral("Homologacion 2"));
    // One number other than 0 is enough, so a range such as 0 to 250 counts as a preset. The edits
    // are written after PrepararListado, which therefore cannot replace the preset values, and
    // both globals are cleared so that the next form opened by hand does not inherit the range.
    if (ListadoArticulosHomologadosDesdeProveedor != 0 || ListadoArticulosHomologadosHastaProveedor != 0) {
        DesdeProveedor->SetText(QString::number(ListadoArticulosHomologadosDesdeProveedor));
        HastaProveedor->SetText(QString::number(ListadoArticulosHomologadosHastaProveedor));
        ListadoArticulosHomologadosDesdeProveedor = 0;
        ListadoArticulosHomologadosHastaProveedor = 0;
    }
}

bool TfCCOMLDH2::DatosListadoOK()
{
    // Evaluated in its own statement so that these checks run even when a range is wrong. The two
    // range checks are chained instead: once the first supplier fails, the second is not looked
    // at.
    const bool formatoYOpciones = FormatoYOpcionesOK();
    const bool rangos = ValidarEntero(DesdeProveedor->Text().trimmed(), QStringLiteral("Desde Proveedor"))
                        && ValidarEntero(HastaProveedor->Text().trimmed(), QStringLiteral("Hasta Proveedor"));
    return rangos && formatoYOpciones;
}

// ---- The engine's tables ----------------------------------------------------------------------------

QString TfCCOMLDH2::ScriptCabecera() const
{
    // Each column is a text of number, name, type and size, with an asterisk on the one that forms
    // the primary index. GenerarFilas writes to these columns by name, so a renamed column has to
    // change in both places.
    return QStringList({QStringLiteral("Tabla Temporal 1"), QStringLiteral("/C/1/CodigoProveedor/ftInteger/0/*/"),
                        QStringLiteral("/C/2/Nombre/ftString/40/"), QStringLiteral("/C/3/Homologado/ftString/2/"),
                        QStringLiteral("/C/4/TiposHomologacion/ftMemo/10/"), QStringLiteral("/C/5/TiposCertificado/ftMemo/10/"),
                        QStringLiteral("/C/6/FechasHomologacion/ftMemo/10/"), QStringLiteral("/C/7/FechasRevision/ftMemo/10/"),
                        QStringLiteral("/C/8/DatosHomologacion/ftMemo/10/"),
                        QStringLiteral("/C/9/FHomologacionInicial/ftDateTime/0/"),
                        QStringLiteral("/I/1/<Primary>/CodigoProveedor")})
        .join(kCRLF);
}

QString TfCCOMLDH2::ScriptLineas() const
{
    // The three columns with an asterisk are the fields of the primary index, in the same order.
    // CodigoProveedor comes first, which keeps the lines of one supplier together.
    return QStringList({QStringLiteral("Tabla Temporal 2"), QStringLiteral("/C/1/CodigoProveedor/ftInteger/0/*/"),
                        QStringLiteral("/C/2/Linea/ftInteger/0/*/"), QStringLiteral("/C/3/LineaMemo/ftSmallint/0/*/"),
                        QStringLiteral("/C/4/CodigoArticulo/ftString/30/"), QStringLiteral("/C/5/Descripcion/ftString/40/"),
                        QStringLiteral("/C/6/FechaHomologacion/ftDateTime/0/"),
                        QStringLiteral("/I/1/<Primary>/CodigoProveedor;Linea;LineaMemo")})
        .join(kCRLF);
}

QString TfCCOMLDH2::IndiceLineas() const
{
    // Must name the same fields in the same order as the primary index declared in ScriptLineas.
    return QStringLiteral("CodigoProveedor;Linea;LineaMemo");
}

QString TfCCOMLDH2::CamposMaestros() const
{
    // The field shared by both tables: the lines of a header are those with its CodigoProveedor.
    return QStringLiteral("CodigoProveedor");
}

// ---- Rows --------------------------------------------------------------------------------------------

void TfCCOMLDH2::GenerarFilas(TfGENELIMP &Motor)
{
    // Both tables are emptied first, so rows of an earlier run cannot be printed with the new
    // ones.
    TKRMTable *cabecera = Motor.Temporal;
    cabecera->EmptyTable();
    Motor.LTemporal->EmptyTable();
    // The subquery drops suppliers without rows in HOMOARTI. CondicionHomologacion is appended
    // directly after it, so its text has to bring its own leading AND whenever it is not empty.
    const std::unique_ptr<TKRMQuery> proveedores =
        Abrir(QStringLiteral("SELECT Codigo, Nombre, Homologado, DatosHomologacion FROM PROVEEDR P WHERE P.Codigo >= ")
              + QString::number(ProveedorDesde()) + QStringLiteral("   AND P.Codigo <= ") + QString::number(ProveedorHasta())
              + QStringLiteral("   AND (SELECT COUNT(*) FROM HOMOARTI WHERE CodigoProveedor = P.Codigo) > 0")
              + CondicionHomologacion(QStringLiteral("Homologado")));
    // Cleared before the loop, because processEvents lets a cancellation raise it between two
    // suppliers; the loop then stops before it starts another header, and the suppliers already
    // written keep their lines.
    ListadoCancelado = false;
    if (!proveedores) return;
    for (; !proveedores->Eof(); proveedores->Next()) {
        QCoreApplication::processEvents();
        if (ListadoCancelado) break;
        const int proveedor = proveedores->FieldByName(QStringLiteral("Codigo"))->AsInteger();
        const QString codigo = QString::number(proveedor);
        cabecera->Append();
        cabecera->FieldByName(QStringLiteral("CodigoProveedor"))->SetAsInteger(proveedor);
        // These three columns have the same name in PROVEEDR and in the header table, so one list
        // serves for reading and writing.
        for (const char *campo : {"Nombre", "Homologado", "DatosHomologacion"})
            cabecera->FieldByName(QString::fromLatin1(campo))
                ->SetValue(proveedores->FieldByName(QString::fromLatin1(campo))->Value());
        // One line per certificate in each block, every block in the order of the certificates'
        // lines so that the n-th lines of the four blocks belong together.
        const struct
        {
            const char *bloque, *columna;
        } bloques[] = {{"TiposHomologacion", "TipoHomologacion"},
                       {"TiposCertificado", "TipoCertificado"},
                       {"FechasHomologacion", "FechaHomologacion"},
                       {"FechasRevision", "FechaRevision"}};
        for (const auto &b : bloques)
            cabecera->FieldByName(QString::fromLatin1(b.bloque))
                ->SetAsString(ResultadoSilencioso(QStringLiteral("SELECT ") + QString::fromLatin1(b.columna)
                                                      + QStringLiteral(" FROM HOMOPROV WHERE CodigoProveedor = ") + codigo
                                                      + QStringLiteral(" ORDER BY Linea"),
                                                  QStringLiteral("NoEliminarUltimoCRLF")));
        // An aggregate without GROUP BY returns one row even when it finds no dates, and its value
        // is then null. The query lives until the end of this if statement.
        if (const auto inicial = Abrir(QStringLiteral("SELECT MIN(FechaHomologacion) AS FHomologacionInicial FROM HOMOARTI "
                                                      "WHERE CodigoProveedor = ")
                                           + codigo,
                                       QStringLiteral("Open,Silencio"));
            inicial && !inicial->Eof())
            cabecera->FieldByName(QStringLiteral("FHomologacionInicial"))->SetValue(inicial->Fields().value(0)->Value());
        // The header is posted before its lines are written, so the row is complete by the time
        // the detail table receives rows that refer to it.
        cabecera->Post();
        GenerarArticulosHomologados(Motor.LTemporal, proveedor);
    }
}

void TfCCOMLDH2::GenerarArticulosHomologados(TKRMTable *Lineas, int Proveedor)
{
    // No order is requested here; the key of the lines table, with Linea after the supplier, gives
    // the sequence.
    const std::unique_ptr<TKRMQuery> articulos =
        Abrir(QStringLiteral("SELECT * FROM HOMOARTI WHERE CodigoProveedor = ") + QString::number(Proveedor));
    // A failed query leaves this supplier with a header and no lines, and the loop in GenerarFilas
    // goes on with the next one.
    if (!articulos) return;
    for (; !articulos->Eof(); articulos->Next()) {
        Lineas->Append();
        // One row is written per article, so LineaMemo stays 0; it is still filled because it is
        // part of the primary index.
        Lineas->FieldByName(QStringLiteral("LineaMemo"))->SetAsInteger(0);
        for (const char *campo : {"CodigoProveedor", "Linea", "CodigoArticulo", "Descripcion", "FechaHomologacion"})
            Lineas->FieldByName(QString::fromLatin1(campo))->SetValue(articulos->FieldByName(QString::fromLatin1(campo))->Value());
        Lineas->Post();
    }
}

bool TfCCOMLDH2::SinDatos(TfGENELIMP &Motor)
{
    // Looking at the headers is enough: lines are written only after the header of their supplier.
    return TModuloDatos::EsTablaVacia(Motor.Temporal);
}
