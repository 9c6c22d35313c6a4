// TfALMALFAR: the scripts of the print tables and their rows: one header row per article of
// the range with its document responsibility, two line rows per technical data row.
#include "warehouse/ALMALFAR.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Edit.h"

#include <QCoreApplication>

namespace {

// The responsibility columns, in the order MirarRegistroResponsabilidad is asked for them;
// the first and third are operator codes (integers), the others texts.
const char *const kResponsabilidad[] = {"RealizadoPor",     "FechaRealizacion",   "AprobadoPor",
                                        "FechaAprobacion", "NombreRealizadoPor", "NombreAprobadoPor"};

// Asks for the six values in one call, with the names joined by semicolons, and writes them back
// by position, so the order of kResponsabilidad matters. The record key is the code plus a bar:
// article A1 is looked up as "A1|". Cabecera must already be in an appended or edited row.
void EscribirResponsabilidad(TDataSet *Cabecera, const QString &Codigo)
{
    if (!ModuloDatos) return;
    QStringList nombres;
    for (const char *c : kResponsabilidad) nombres << QString::fromLatin1(c);
    const Variant valores =
        ModuloDatos->MirarRegistroResponsabilidad(QStringLiteral("ARTICULO"), Codigo + u'|', nombres.join(u';'));
    // Without an array there is nothing to write, and the header row keeps those columns as they
    // were.
    if (!valores.isArray()) return;
    for (int i = 0; i < nombres.size() && i < valores.count(); ++i) {
        TField *campo = Cabecera->FindField(nombres.at(i));
        if (!campo) continue;
        try {
            // Positions 0 and 2 are the operator codes. Text that is not a number gives 0, since
            // toInt returns 0 when it fails.
            if (i == 0 || i == 2) campo->SetAsInteger(valores[i].toString().trimmed().toInt());
            else campo->SetAsString(valores[i].toString());
        } catch (const std::exception &) {
            // A value the column cannot take is left out.
        }
    }
}

} // namespace

QString TfALMALFAR::ScriptTemporal()
{
    if (!fGENEINIC) return QString();
    // DATABASE.TXT with its special (".ESP") and complementary (".VRT") files.
    const QString txt = ObtenerRutaDatabaseTxt();
    // Drops the four characters of the extension, so a path ending in DATABASE.TXT also yields
    // DATABASE.ESP and DATABASE.VRT.
    const QString base = txt.left(txt.size() - 4);
    const QString archivo = fGENEINIC->GetArchivoCfg(txt, base + QStringLiteral(".ESP"), base + QStringLiteral(".VRT"));
    QString campos = fGENEINIC->GetScriptCfgTabla(QStringLiteral("ARTICULO"), archivo, QStringLiteral("Campos"));
    // The index line added next needs a line of its own, so a missing line end is supplied.
    if (!campos.isEmpty() && !campos.endsWith(kCRLF)) campos += kCRLF;
    return QStringLiteral("Tabla Temporal") + kCRLF + campos + QStringLiteral("/I/1/<Primary>/Codigo");
}

QString TfALMALFAR::ScriptLTemporal()
{
    // Linea is a 16-bit column with a maximum of 32767. GenerarFichas uses two numbers per
    // technical data row, which leaves room for 16383 such rows per article.
    return QStringLiteral("Tabla Temporal 1\r\n/C/1/CodigoArticulo/ftString/30/*\r\n/C/2/Linea/ftSmallint/0/*\r\n"
                          "/C/3/LineaMemo/ftSmallint/0/*\r\n/C/4/CodigoEspecificacion/ftString/30\r\n"
                          "/C/5/Descripcion/ftString/100\r\n/C/6/DescripcionAmpliada/ftMemo/0\r\n/C/7/Valor/ftMemo/0\r\n"
                          "/C/8/ClavePictograma/ftString/136\r\n/C/9/ValorAmpliado/ftMemo/0\r\n"
                          "/I/1/<Primary>/CodigoArticulo;Linea;LineaMemo");
}

void TfALMALFAR::GenerarFichas(TfGENELIMP &Motor)
{
    TKRMTable *cabecera = Motor.Temporal;
    TKRMTable *lineas = Motor.LTemporal;
    TKRMQuery articulos(this);
    articulos.SetSQLText(QStringLiteral("SELECT * FROM ARTICULO   WHERE Codigo >= ") + Entrecomillar(EditDesdeArticulo->Text())
                         + QStringLiteral("    AND Codigo <= ") + Entrecomillar(EditHastaArticulo->Text()));
    // A failed query returns before the print tables are emptied, so they keep their contents.
    if (!TModuloDatos::EjecutarQuery(&articulos, QStringLiteral("Open"))) return;
    cabecera->EmptyTable();
    lineas->EmptyTable();
    ListadoCancelado = false;
    for (articulos.First(); !articulos.Eof(); articulos.Next()) {
        // Lets pending clicks be handled between articles, which is how ListadoCancelado can
        // change during the loop. After a cancellation the rows already posted stay in the tables.
        QCoreApplication::processEvents();
        if (ListadoCancelado) break;
        const QString codigo = articulos.FieldByName(QStringLiteral("Codigo"))->AsString();
        cabecera->Append();
        if (ModuloDatos) ModuloDatos->CopiaCamposCoincidentes(&articulos, cabecera, QString(), QString());
        EscribirResponsabilidad(cabecera, codigo);
        cabecera->Post();

        TKRMQuery especificaciones(this);
        // SPECTECD is filtered by table name as well as by key, because a code alone does not say
        // which table a row belongs to.
        especificaciones.SetSQLText(QStringLiteral("SELECT * FROM SPECTECD   WHERE NombreTabla = ") + Entrecomillar(QStringLiteral("ARTICULO"))
                                    + QStringLiteral("    AND ClaveTabla = ") + Entrecomillar(codigo)
                                    + QStringLiteral(" ORDER BY Linea"));
        // The header row is already posted, so the article keeps its sheet, without technical
        // data.
        if (!TModuloDatos::EjecutarQuery(&especificaciones, QStringLiteral("Open"))) continue;
        int linea = 0;
        for (especificaciones.First(); !especificaciones.Eof(); especificaciones.Next()) {
            const QString clave = especificaciones.FieldByName(QStringLiteral("ClaveTabla"))->AsString();
            lineas->Append();
            if (ModuloDatos) ModuloDatos->CopiaCamposCoincidentes(&especificaciones, lineas, QString(), QString());
            lineas->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(clave);
            lineas->FieldByName(QStringLiteral("Linea"))->SetAsInteger(++linea);
            lineas->Post();
            // The empty line between two technical data rows.
            lineas->Append();
            lineas->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(clave);
            lineas->FieldByName(QStringLiteral("Linea"))->SetAsInteger(++linea);
            lineas->Post();
        }
    }
}
