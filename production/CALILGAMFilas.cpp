// TfCALILGAM: the choice of plans (by codes, by articles, by operations), the header row of a
// plan with its responsibility and history, and its characteristic lines.
#include "production/CALILGAM.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "production/ProduccionSQL.h"
#include "warehouse/AlmamoduSQL.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <memory>

using listado_documento::EscribirColumna;
using listado_documento::EscribirTexto;

namespace {

// Fills the print engine's Temporal and LTemporal with plans and their lines. GenerarTemporal
// empties both tables and picks one of three sources: PorArticulos, PorOperaciones or PorGamas.
// They find the plan codes and pass them on, the first two through EscribirGama, to
// EscribirCabecera for the header row and EscribirLineas for the line rows. Prefijo ties the lines
// to their header, and each source builds it in its own way, so both calls for one plan need the
// same value. ListadoCancelado, polled between plans in PorGamas and between operations in
// PorOperaciones, ends those loops early.
const QString kSeleccionGama = QStringLiteral("SELECT Codigo, Descripcion, NivelModificacion, PiezasContables, Observaciones FROM GCNTROL");
// The order counts twice: EscribirCabecera pairs each name with the value at the same index to
// find its column in Temporal, and takes the history's dates and names from the fixed positions 1,
// 3, 4 and 5.
const QString kResponsabilidad =
    QStringLiteral("RealizadoPor;FechaRealizacion;AprobadoPor;FechaAprobacion;NombreRealizadoPor;NombreAprobadoPor");

QString Script(const QString &Nombre, std::initializer_list<const char *> Columnas, const QString &Primario)
{
    QString script = Nombre + kCRLF;
    int n = 1;
    for (const char *c : Columnas) script += QStringLiteral("/C/%1/").arg(n++) + QString::fromLatin1(c) + u'/' + kCRLF;
    return script + QStringLiteral("/I/1/<Primary>/") + Primario + kCRLF;
}

// The plan codes of a text, one a line.
QStringList Codigos(const QString &Texto)
{
    // Blank lines vanish and both kinds of line end work: "A1\r\n\r\n B2 " yields A1 and B2. Order
    // and repeats stay, so callers that want a code once keep their own set.
    QStringList codigos;
    for (const QString &l : QString(Texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n'))
        if (!l.trimmed().isEmpty()) codigos << l.trimmed();
    return codigos;
}

// The responsibility of a record: RealizadoPor, FechaRealizacion, AprobadoPor, FechaAprobacion,
// NombreRealizadoPor, NombreAprobadoPor; empty when it has none.
QList<Variant> Responsabilidad(const QString &Tabla, const QString &Clave)
{
    // A failed lookup is swallowed, so the plan still prints without these columns. The list may
    // therefore be shorter than kResponsabilidad, and callers check its size before they index it.
    QList<Variant> valores;
    if (!ModuloDatos) return valores;
    try {
        const Variant r = ModuloDatos->MirarRegistroResponsabilidad(Tabla, Clave, kResponsabilidad);
        if (r.isArray())
            for (int i = 0; i < r.count(); ++i) valores << r[i];
    } catch (const std::exception &) {
    }
    return valores;
}

} // namespace

// One row per Prefijo, whose 50 characters hold the 30 of the article plus the 20 that CodigoGama
// allows, as PorArticulos joins them.
QString TfCALILGAM::ScriptTemporal()
{
    return Script(QStringLiteral("Tabla Temporal"),
                  {"Prefijo/ftString/50/*", "CodigoArticulo/ftString/30", "CodigoGama/ftString/20", "Descripcion/ftString/40",
                   "RealizadoPor/ftInteger/0", "NombreRealizadoPor/ftString/40", "FechaRealizacion/ftString/10",
                   "AprobadoPor/ftInteger/0", "NombreAprobadoPor/ftString/40", "FechaAprobacion/ftString/10",
                   "Observaciones/ftMemo/10", "NivelModificacion/ftString/6", "PiezasContables/ftString/2",
                   "DatosHistorico/ftMemo/10", "NombreAprobadoHistorico/ftMemo/10", "NombreRealizadoHistorico/ftMemo/10",
                   "FechaAprobacionHistorico/ftMemo/10", "FechaRealizacionHistorico/ftMemo/10"},
                  QStringLiteral("Prefijo"));
}

// LineaMemo is written as 0 on every row, so Linea alone has to differ within a Prefijo. LineaGama
// keeps the number the line has in its plan.
QString TfCALILGAM::ScriptLTemporal()
{
    return Script(QStringLiteral("Tabla Temporal 1"),
                  {"Prefijo/ftString/50/*", "Linea/ftSmallint/0/*", "LineaMemo/ftSmallint/0/*", "CodigoGama/ftString/20",
                   "LineaGama/ftSmallint/0", "Descripcion/ftMemo/10", "DescripcionAmpliada/ftMemo/10", "Especificacion/ftString/25",
                   "NCA/ftString/25", "Frecuencia/ftString/25", "Instrumento/ftString/25", "MetodoAnalisis/ftString/25",
                   "Condiciones/ftString/25", "Observaciones/ftString/40", "Modalidad/ftString/10", "TipoCaracteristica/ftString/15",
                   "Muestra/ftString/12", "PlanReaccion/ftString/100"},
                  QStringLiteral("Prefijo;Linea;LineaMemo"));
}

// The first source that applies wins: one filled article limit is enough to list by articles,
// whatever the operations box says. With the box checked but only blank lines in NumerosDocumento,
// the plan range is used.
void TfCALILGAM::GenerarTemporal(TfGENELIMP &Motor)
{
    Motor.Temporal->EmptyTable();
    Motor.LTemporal->EmptyTable();
    if (!DesdeArticulo->text().isEmpty() || !HastaArticulo->text().isEmpty())
        PorArticulos(Motor);
    else if (pbImprimirGamasDocumentos->isChecked() && !Codigos(NumerosDocumento->toPlainText()).isEmpty())
        PorOperaciones(Motor);
    else
        PorGamas(Motor);
}

// The query already holds the header columns, so its row goes straight to EscribirCabecera,
// without the second query of EscribirGama.
void TfCALILGAM::PorGamas(TfGENELIMP &Motor)
{
    auto q = produccion::Consulta(kSeleccionGama + QStringLiteral(" WHERE Codigo >= ") + almacen::Literal(DesdeGama->text())
                                      + QStringLiteral("   AND Codigo <= ") + almacen::Literal(HastaGama->text()),
                                  QStringLiteral("Open,Silencio"));
    ListadoCancelado = false;
    for (; q && !q->Eof(); q->Next()) {
        // Pending events run here, so a cancel among them is seen before the next plan begins and
        // none is left half written.
        QCoreApplication::processEvents();
        if (ListadoCancelado) break;
        const QString codigo = produccion::TextoCampo(q.get(), "Codigo");
        EscribirCabecera(Motor, q.get(), codigo);
        EscribirLineas(Motor, codigo, codigo, nullptr);
    }
}

void TfCALILGAM::PorOperaciones(TfGENELIMP &Motor)
{
    ListadoCancelado = false;
    // A plan reached from two operations is one document; a code without a plan gives none.
    QSet<QString> escritas;
    for (const QString &linea : Codigos(NumerosDocumento->toPlainText())) {
        QCoreApplication::processEvents();
        if (ListadoCancelado) break;
        // "1200/10" gives order 1200 and sequence 10, looked up with the key "1200;10"; a further
        // part after another slash is ignored. Below, n only serves the two checks that both parts
        // are whole numbers; a line that fails them is skipped.
        const QString orden = linea.section(u'/', 0, 0).trimmed();
        const QString secuencia = linea.section(u'/', 1, 1).trimmed();
        int n = 0;
        if (!produccion::EnteroDe(orden, n) || !produccion::EnteroDe(secuencia, n) || !ModuloDatos) continue;
        QString planes;
        try {
            const Variant fila = ModuloDatos->MirarRegistroSinTabla(QStringLiteral("OORDEN"), orden + u';' + secuencia,
                                                                    QStringLiteral("CodigoGama"));
            if (fila.isArray() && fila.count() > 0) planes = ConvertirVariantEnCadena(fila[0]);
        } catch (const std::exception &) {
            continue;
        }
        for (const QString &codigo : Codigos(planes)) {
            // Case is ignored, so g1 after G1 is the same plan. A code enters the set only once
            // EscribirGama has found its plan.
            if (escritas.contains(codigo.toUpper())) continue;
            if (EscribirGama(Motor, codigo, codigo, true, nullptr)) escritas.insert(codigo.toUpper());
        }
    }
}

void TfCALILGAM::PorArticulos(TfGENELIMP &Motor)
{
    const bool agrupar = pbAgruparPorArticulo->isChecked();
    const QString desdeGama = DesdeGama->text();
    const QString hastaGama = HastaGama->text();
    int contador = 1;
    auto q = produccion::Consulta(QStringLiteral("SELECT Codigo, CodigoGama FROM ARTICULO WHERE Codigo >= ")
                                      + almacen::Literal(DesdeArticulo->text()) + QStringLiteral("   AND Codigo <= ")
                                      + almacen::Literal(HastaArticulo->text()),
                                  QStringLiteral("Open,Silencio"));
    for (; q && !q->Eof(); q->Next()) {
        const QString articulo = produccion::TextoCampo(q.get(), "Codigo");
        // Posted before the plans are looked at, so an article with no plan in the range still has
        // its row. Its plans are then written with Cabecera false, since another header would
        // repeat this key.
        if (agrupar) {
            Motor.Temporal->Append();
            EscribirTexto(Motor.Temporal, QStringLiteral("Prefijo"), articulo);
            Motor.Temporal->Post();
        }
        QSet<QString> escritas;
        for (const QString &codigo : Codigos(produccion::TextoCampo(q.get(), "CodigoGama"))) {
            if (codigo.compare(desdeGama) < 0 || codigo.compare(hastaGama) > 0) continue;
            // A plan named twice by one article is written once.
            if (escritas.contains(codigo.toUpper())) continue;
            escritas.insert(codigo.toUpper());
            // The article is padded on the left, or cut, to 30 characters before the code is
            // added. Without the fixed width, article A with plan BC and article AB with plan C
            // would both read ABC.
            const QString prefijo = agrupar ? articulo : QStringLiteral("%1").arg(articulo, 30).left(30) + codigo;
            EscribirGama(Motor, codigo, prefijo, !agrupar, &contador);
        }
    }
}

// Writes nothing and returns false when the plan does not exist, which is how PorOperaciones
// learns whether a code counts as written.
bool TfCALILGAM::EscribirGama(TfGENELIMP &Motor, const QString &Codigo, const QString &Prefijo, bool Cabecera, int *Contador)
{
    auto q = produccion::Consulta(kSeleccionGama + QStringLiteral(" WHERE Codigo = ") + almacen::Literal(Codigo),
                                  QStringLiteral("Open,Silencio"));
    if (!q || q->Eof()) return false;
    if (Cabecera) EscribirCabecera(Motor, q.get(), Prefijo);
    EscribirLineas(Motor, Codigo, Prefijo, Contador);
    return true;
}

// Gama must stand on a row of kSeleccionGama, whose columns are read here by name. The header row
// stays open from Append to Post while the history is collected.
void TfCALILGAM::EscribirCabecera(TfGENELIMP &Motor, TKRMQuery *Gama, const QString &Prefijo)
{
    TKRMTable *cab = Motor.Temporal;
    const QString codigo = produccion::TextoCampo(Gama, "Codigo");
    cab->Append();
    EscribirTexto(cab, QStringLiteral("Prefijo"), Prefijo);
    EscribirTexto(cab, QStringLiteral("CodigoGama"), codigo);
    for (const char *c : {"Descripcion", "Observaciones", "NivelModificacion", "PiezasContables"})
        EscribirTexto(cab, QString::fromLatin1(c), produccion::TextoCampo(Gama, c));
    const QStringList nombres = kResponsabilidad.split(u';');
    const QList<Variant> responsable = Responsabilidad(QStringLiteral("GCNTROL"), codigo + u'|');
    for (int i = 0; i < nombres.size() && i < responsable.size(); ++i)
        if (!responsable[i].isNullOrEmpty()) EscribirColumna(cab, nombres[i], responsable[i]);

    QString datos, fechasRealizacion, fechasAprobacion, realizadores, aprobadores;
    auto historia = produccion::Consulta(QStringLiteral("SELECT Codigo, Linea, Nivel, Modificacion FROM HGCNTROL WHERE Codigo = ")
                                             + almacen::Literal(codigo),
                                         QStringLiteral("Open,Silencio"));
    for (; historia && !historia->Eof(); historia->Next()) {
        datos += produccion::TextoCampo(historia.get(), "Nivel") + QStringLiteral(": ")
                 + produccion::TextoCampo(historia.get(), "Modificacion") + kCRLF;
        const QList<Variant> r = Responsabilidad(
            QStringLiteral("HGCNTROL"), codigo + u'|' + produccion::TextoCampo(historia.get(), "Linea") + u'|');
        // A change without responsibility keeps its line, so the columns stay side by side.
        const auto texto = [&r](int i) { return i < r.size() && !r[i].isNullOrEmpty() ? ConvertirVariantEnCadena(r[i]) : QString(); };
        // The positions follow kResponsabilidad: 1 and 3 are the dates, 4 and 5 the names. The
        // numbers of the persons, at 0 and 2, are left out of the history.
        fechasRealizacion += texto(1) + kCRLF;
        fechasAprobacion += texto(3) + kCRLF;
        realizadores += texto(4) + kCRLF;
        aprobadores += texto(5) + kCRLF;
    }
    EscribirTexto(cab, QStringLiteral("DatosHistorico"), datos);
    EscribirTexto(cab, QStringLiteral("FechaRealizacionHistorico"), fechasRealizacion);
    EscribirTexto(cab, QStringLiteral("FechaAprobacionHistorico"), fechasAprobacion);
    EscribirTexto(cab, QStringLiteral("NombreRealizadoHistorico"), realizadores);
    EscribirTexto(cab, QStringLiteral("NombreAprobadoHistorico"), aprobadores);
    cab->Post();
}

void TfCALILGAM::EscribirLineas(TfGENELIMP &Motor, const QString &Codigo, const QString &Prefijo, int *Contador)
{
    TKRMTable *lin = Motor.LTemporal;
    const bool ampliada = IncorporarDescripcionAmpliada->isChecked();
    auto q = produccion::Consulta(QStringLiteral("SELECT * FROM LGCNTROL WHERE Codigo = ") + almacen::Literal(Codigo),
                                  QStringLiteral("Open,Silencio"));
    for (; q && !q->Eof(); q->Next()) {
        lin->Append();
        EscribirTexto(lin, QStringLiteral("Prefijo"), Prefijo);
        const int linea = q->FieldByName(QStringLiteral("Linea"))->AsInteger();
        lin->FieldByName(QStringLiteral("Linea"))->SetAsInteger(Contador ? (*Contador)++ : linea);
        lin->FieldByName(QStringLiteral("LineaMemo"))->SetAsInteger(0);
        EscribirTexto(lin, QStringLiteral("CodigoGama"), produccion::TextoCampo(q.get(), "Codigo"));
        lin->FieldByName(QStringLiteral("LineaGama"))->SetAsInteger(linea);
        const QString descripcion = produccion::TextoCampo(q.get(), "Descripcion");
        const QString extendida = produccion::TextoCampo(q.get(), "DescripcionAmpliada");
        // With the box checked the two texts are joined even when the second is empty, so
        // Descripcion then ends in a line break.
        EscribirTexto(lin, QStringLiteral("Descripcion"), ampliada ? descripcion + kCRLF + extendida : descripcion);
        EscribirTexto(lin, QStringLiteral("DescripcionAmpliada"), extendida);
        // Source and target share these names, so one added here has to exist in LGCNTROL and in
        // ScriptLTemporal.
        for (const char *c : {"Especificacion", "NCA", "Frecuencia", "Instrumento", "MetodoAnalisis", "Condiciones", "Observaciones",
                              "Modalidad", "TipoCaracteristica", "Muestra", "PlanReaccion"})
            EscribirTexto(lin, QString::fromLatin1(c), produccion::TextoCampo(q.get(), c));
        lin->Post();
    }
}
