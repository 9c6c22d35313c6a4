// The checks of the global irregularity search: electronic-documentation rows and stored
// binary objects whose record no longer exists, and overlapping document series.
//
// A stored key is the record's position: its key values joined by ";" as the core data module
// writes them (PosicionActual), or joined by "|" as the documentation key, the before-delete
// handler and the contact photos write them; both forms name the same record. The server
// writes dates and decimals otherwise, so the
// comparison runs here: the positions of the table's records are read and every stored key is
// looked up among them. A table name read from the stored rows enters a statement only when it
// is a plain identifier of a table the database has; others are skipped as tables without key.
// Findings are written into the report as text, and an orphan row is deleted by its table name
// and key given as parameters.
#include "genew/dialogos/Genebirr.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/CheckBox.h"

#include <QRegularExpression>
#include <QSet>

#include <memory>

namespace {

// A position as compared: its values separated by ";" whichever separator it was stored with,
// without its closing separator (a key stored with or without it names the same record) and
// without case, as the server compares text keys.
QString SinSeparadorFinal(const QString &Clave)
{
    QString clave = QString(Clave).replace(u'|', u';');
    if (clave.endsWith(u';')) clave.chop(1);
    return clave.toCaseFolded();
}

// The key columns of a table named by a stored row, empty when the name is no plain
// identifier, the database has no such table or it has no primary key.
QStringList ColumnasClave(const QString &Tabla)
{
    if (!TBusquedaIrregularidades::EsIdentificadorSQL(Tabla) || !ModuloDatos) return {};
    const QString existe = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT COUNT(*) FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = '") + Tabla + u'\'',
        QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    if (ConvertirTextoEnEntero(existe.trimmed()) <= 0) return {};
    QStringList claves = ModuloDatos->NombreCamposIndice(Tabla, QString()).split(u';', Qt::SkipEmptyParts);
    for (const QString &c : claves)
        if (!TBusquedaIrregularidades::EsIdentificadorSQL(c)) return {};
    return claves;
}

// The positions of every record of the table, without their closing ";".
QSet<QString> PosicionesVivas(const QString &Tabla, const QStringList &Claves, bool &Leidas)
{
    QSet<QString> posiciones;
    auto consulta = std::make_unique<TKRMQuery>(nullptr);
    consulta->SetSQLText(QStringLiteral("SELECT ") + Claves.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + Tabla);
    Leidas = TModuloDatos::EjecutarQuery(consulta.get(), QStringLiteral("Open"));
    if (!Leidas) return posiciones;
    for (consulta->First(); !consulta->Eof(); consulta->Next())
        posiciones.insert(SinSeparadorFinal(ModuloDatos->PosicionActual(consulta.get())));
    return posiciones;
}

// The distinct stored keys of the table's rows in the store.
QStringList ClavesGuardadas(const QString &Almacen, const QString &Tabla)
{
    QStringList claves;
    auto consulta = std::make_unique<TKRMQuery>(nullptr);
    consulta->SetSQLText(QStringLiteral("SELECT DISTINCT ClaveTabla FROM ") + Almacen
                         + QStringLiteral(" WHERE NombreTabla = :NombreTabla ORDER BY 1"));
    consulta->Parameters().SetValue(QStringLiteral("NombreTabla"), Variant(Tabla));
    if (!TModuloDatos::EjecutarQuery(consulta.get(), QStringLiteral("Open"))) return claves;
    for (consulta->First(); !consulta->Eof(); consulta->Next()) claves << consulta->Fields().first()->AsString();
    return claves;
}

struct Huerfano
{
    QString Tabla;
    QString Clave;
};

// The orphan rows of the store among the tables named.
QList<Huerfano> BuscarHuerfanos(const QString &Almacen, const QStringList &Tablas)
{
    QList<Huerfano> huerfanos;
    for (const QString &tabla : Tablas) {
        const QStringList claves = ColumnasClave(tabla);
        if (claves.isEmpty()) continue;
        bool leidas = false;
        const QSet<QString> vivas = PosicionesVivas(tabla, claves, leidas);
        if (!leidas) continue;
        for (const QString &clave : ClavesGuardadas(Almacen, tabla))
            if (!vivas.contains(SinSeparadorFinal(clave))) huerfanos.append({tabla, clave});
    }
    return huerfanos;
}

// Deletes one orphan row; empty, or the reason it could not be deleted.
QString EliminarHuerfano(const QString &Almacen, const Huerfano &h)
{
    auto orden = std::make_unique<TKRMQuery>(nullptr);
    orden->SetSQLText(QStringLiteral("DELETE FROM ") + Almacen
                      + QStringLiteral(" WHERE NombreTabla = :NombreTabla AND ClaveTabla = :ClaveTabla"));
    orden->Parameters().SetValue(QStringLiteral("NombreTabla"), Variant(h.Tabla));
    orden->Parameters().SetValue(QStringLiteral("ClaveTabla"), Variant(h.Clave));
    if (TModuloDatos::EjecutarQuery(orden.get(), QStringLiteral("ExecSQL"))) return QString();
    return QStringLiteral("Error. No es posible ejecutar la sentencia SQL. Motivo: ") + (h.Tabla + u'/' + h.Clave).toHtmlEscaped();
}

// The texts of one store's check.
struct TextosHuerfanos
{
    const char *Almacen;
    const char *Corrigiendo;
    const char *SinRegistros;
    const char *Encontrados;
    const char *SinHuerfanos;
    const char *Corregidos;
};

} // namespace

namespace {

QString SeccionHuerfanos(const TextosHuerfanos &t, const QString &SentenciaTablas, bool Corregir,
                         const std::function<void(const QString &)> &Estado)
{
    const QString almacen = QString::fromLatin1(t.Almacen);
    QStringList tablas;
    for (const QString &f : TModuloDatos::EjecutarSentenciaSQL(SentenciaTablas, QStringLiteral("Database"), QString())
                                .split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
        if (!f.trimmed().isEmpty() && !f.startsWith(QLatin1String("Error"))) tablas << f;
    if (tablas.isEmpty()) return QString::fromUtf8(t.SinRegistros);
    const QList<Huerfano> huerfanos = BuscarHuerfanos(almacen, tablas);
    if (huerfanos.isEmpty()) return QString::fromUtf8(t.SinHuerfanos);
    QStringList lista;
    for (const Huerfano &h : huerfanos) lista << (h.Tabla + u'/' + h.Clave).toHtmlEscaped();
    QString seccion = TBusquedaIrregularidades::FormatearTextoHTML(QStringLiteral("Color=Rojo"),
                                                                   QString::fromUtf8(t.Encontrados) + lista.join(QStringLiteral(", ")));
    if (!Corregir) return seccion;
    QString motivos;
    for (const Huerfano &h : huerfanos) {
        Estado(QString::fromUtf8(t.Corrigiendo) + h.Tabla + u'|' + h.Clave);
        const QString motivo = EliminarHuerfano(almacen, h);
        if (!motivo.isEmpty()) motivos += motivo + QStringLiteral("<br>");
    }
    if (!motivos.isEmpty())
        return seccion + QStringLiteral("<br><br>")
               + TBusquedaIrregularidades::FormatearTextoHTML(
                   QStringLiteral("Color=Rojo"), QStringLiteral("No ha sido posible corregir la irregularidad. Motivo: ") + motivos);
    return seccion + QStringLiteral("<br><br>")
           + TBusquedaIrregularidades::FormatearTextoHTML(QStringLiteral("Color=Rojo"), QString::fromUtf8(t.Corregidos));
}

} // namespace

void TfGENEBIRR::BuscarRegistrosDocumentacionElectronicaHuerfanos()
{
    static const TextosHuerfanos textos{
        "DOCUTRON", "Corrigiendo Registros de Documentación Electrónica Huérfanos...",
        "No hay registros de Documentación Electrónica.", "Los siguientes registros de Documentación Electrónica son huérfanos: ",
        "No hay registros de Documentación Electrónica huérfanos.",
        "Todos los registros de Documentación Electrónica huérfanos han sido corregidos."};
    Comprobar(QStringLiteral("Registros de Documentación Electrónica Huérfanos"),
              QStringLiteral("<b>Informe de Registros de Documentación Electrónica Huérfanos:</b>"), [this] {
                  return SeccionHuerfanos(textos, QStringLiteral("SELECT DISTINCT NombreTabla FROM DOCUTRON"), Corregir(),
                                          [this](const QString &e) { MostrarEstado(e); });
              });
}

void TfGENEBIRR::BuscarRegistrosObjetosBinariosHuerfanos()
{
    static const TextosHuerfanos textos{
        "BLOBTAB", "Corrigiendo Registros de Objetos Binarios Huérfanos...", "No hay registros de Objetos Binarios.",
        "Los siguientes registros de Objetos Binarios son huérfanos: ", "No hay registros de Objetos Binarios huérfanos.",
        "Todos los registros de Objetos Binarios huérfanos han sido corregidos."};
    Comprobar(QStringLiteral("Registros de Objetos Binarios Huérfanos"),
              QStringLiteral("<b>Informe de Registros de Objetos Binarios Huérfanos:</b>"), [this] {
                  // The date only chooses the tables examined.
                  return SeccionHuerfanos(textos,
                                          QStringLiteral("SELECT DISTINCT NombreTabla   FROM BLOBTAB   WHERE FechaCreacion >= ")
                                              + FechaDesdeSQL(),
                                          Corregir(), [this](const QString &e) { MostrarEstado(e); });
              });
}

void TfGENEBIRR::BuscarSeriesSolapadas()
{
    Comprobar(QStringLiteral("Series Solapadas"), QStringLiteral("<b>Informe de Series Solapadas:</b>"), [] {
        QStringList items;
        for (const QString &codigo : Filas(Ejecutar(QStringLiteral("SELECT Codigo FROM SERIE ORDER BY 1")))) {
            const QString solapadas = ModuloDatos ? ModuloDatos->GetSerieSolapada(codigo.trimmed()) : QString();
            if (!solapadas.trimmed().isEmpty())
                items << codigo.trimmed() + QStringLiteral(" con ") + QString(solapadas).replace(u',', u' ');
        }
        if (items.isEmpty()) return QStringLiteral("No hay series solapadas.");
        return Hallazgos(QStringLiteral("Las siguientes series están solapadas: "), items.join(QStringLiteral(", ")).toHtmlEscaped());
    });
}
