// TMDContabilidad: the accounting reports' definitions (LINFORC) checked against the chart of
// accounts, and the printing of memory documents. A report line adds up the groups listed in
// its DatosAgrupacion ("43,[472],-477"); a group code that is one of its own report's grouping
// codes names another line of the report, not the chart. A memory document is a rich-text
// template whose note marks are removed and whose parameter names are replaced by their
// values (written as rich-text literals) before it is printed.
#include "accounting/Contmodu.h"

#include "accounting/ContabilidadSQL.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/Field.h"
#include "platform/rtl/Cp1252.h"
#include "platform/rtl/StringList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <stdexcept>

using contabilidad::Literal;
using contabilidad::TextoCampo;

namespace {

// One report line: its report and the clean group codes it adds up, in order.
struct LineaInforme
{
    int informe;
    QStringList codigos;
};

// The report's group codes: each item up to the first empty one, without its first "-" and
// without "[" and "]".
QStringList InformesCodigosLimpios(const QString &DatosAgrupacion)
{
    QStringList codigos;
    for (const QString &item : DatosAgrupacion.split(u',')) {
        QString codigo = item.trimmed();
        if (codigo.isEmpty()) break;
        const qsizetype menos = codigo.indexOf(u'-');
        if (menos >= 0) codigo.remove(menos, 1);
        codigo.remove(u'[');
        codigo.remove(u']');
        codigos << codigo.trimmed();
    }
    return codigos;
}

// The lines of the reports of the range, in report and line order; false when they cannot be
// read.
bool InformesLineas(int Desde, int Hasta, QList<LineaInforme> &Lineas)
{
    TKRMQuery q(nullptr);
    q.SetSQLText(QStringLiteral("SELECT * FROM LINFORC   WHERE NumeroInforme >= ") + QString::number(Desde)
                 + QStringLiteral("    AND NumeroInforme <= ") + QString::number(Hasta) + QStringLiteral("  ORDER BY NumeroInforme, Linea"));
    if (!TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open"))) return false;
    for (q.First(); !q.Eof(); q.Next())
        Lineas.append({q.FieldByName(QStringLiteral("NumeroInforme"))->AsInteger(),
                       InformesCodigosLimpios(q.FieldByName(QStringLiteral("DatosAgrupacion"))->AsString())});
    return true;
}

// The reports' own grouping codes shorter than an account, as "report=code".
QSet<QString> InformesAgrupaciones(int Digitos)
{
    QSet<QString> agrupaciones;
    TKRMQuery q(nullptr);
    q.SetSQLText(QStringLiteral("SELECT DISTINCT CAST(NumeroInforme as VARCHAR(") + QString::number(Digitos)
                 + QStringLiteral("))+'='+CodigoAgrupacion ") + QStringLiteral("FROM LINFORC ")
                 + QStringLiteral("WHERE LEN(CodigoAgrupacion) < ") + QString::number(Digitos));
    if (!TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open"))) return agrupaciones;
    for (q.First(); !q.Eof(); q.Next()) agrupaciones.insert(q.Fields()[0]->AsString().trimmed());
    return agrupaciones;
}

// A value written into rich-text source: the characters that open groups and control words
// are escaped, and any character beyond ASCII is written as a code-page byte or a Unicode
// escape, so the value never changes the document's structure.
QString InformesLiteralRTF(const QString &Valor)
{
    QString r;
    for (const QChar c : Valor) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            r += u'\\';
            r += c;
        } else if (u == u'\n') {
            r += QStringLiteral("\\par ");
        } else if (u == u'\r') {
        } else if (u < 0x80) {
            r += c;
        } else if (const int b = Cp1252::byteFor(u); b >= 0) {
            r += QStringLiteral("\\'%1").arg(b, 2, 16, QLatin1Char('0'));
        } else {
            r += QStringLiteral("\\u%1?").arg(int(qint16(u)));
        }
    }
    return r;
}

// Removes the note marks ("<Nota:…>" and "</Nota:…>", closed within 100 characters), pass
// after pass while a pass removes something.
QString InformesSinNotas(QString Texto)
{
    const auto quitar = [&Texto](const QString &Marca) {
        const qsizetype p = Texto.indexOf(Marca);
        if (p < 0) return false;
        const qsizetype cierre = Texto.mid(p, 100).indexOf(u'>');
        if (cierre < 0) return false;
        Texto.remove(p, cierre + 1);
        return true;
    };
    for (;;) {
        if (Texto.indexOf(QLatin1String("<Nota:")) < 0) break;
        bool quitado = quitar(QStringLiteral("<Nota:"));
        quitado = quitar(QStringLiteral("</Nota:")) || quitado;
        if (!quitado) break;
    }
    return Texto;
}

} // namespace

QString TMDContabilidad::GetListaGruposInformesNoDefinidosEnPC(int DesdeInforme, int HastaInforme)
{
    TModuloDatos::RefrescarTabla(Parametros);
    const int digitos = int(RealCampoSiExiste(Parametros, QStringLiteral("DigitosCuentas")));
    QList<LineaInforme> lineas;
    if (!InformesLineas(DesdeInforme, HastaInforme, lineas)) return QString();
    const QSet<QString> agrupaciones = InformesAgrupaciones(digitos);
    QString resultado;
    for (const LineaInforme &l : lineas) {
        for (const QString &codigo : l.codigos) {
            if (codigo.size() >= digitos || agrupaciones.contains(QString::number(l.informe) + u'=' + codigo)) continue;
            const QString sentencia =
                QStringLiteral("SELECT TOP 1 c1.Codigo FROM CUENTA c1 WHERE NOT EXISTS (SELECT Codigo") + QString(19, u' ')
                + QStringLiteral("FROM CUENTA") + QString(19, u' ') + QStringLiteral("WHERE Codigo= ") + Literal(codigo)
                + QStringLiteral(") AND ") + QStringLiteral("      EXISTS (SELECT Codigo ") + QStringLiteral("              FROM CUENTA ")
                + QStringLiteral("              WHERE Codigo LIKE ") + Literal(LiteralLike(codigo) + u'%') + QStringLiteral(" AND ")
                + QStringLiteral("                    LEN(Codigo) = ") + QString::number(digitos) + u')';
            if (!contabilidad::Valor(sentencia).isEmpty()) resultado += codigo + QStringLiteral("\r\n");
        }
    }
    return resultado;
}

QString TMDContabilidad::GetListaGruposPCNoUtilizadosEnInformes(int DesdeInforme, int HastaInforme)
{
    TModuloDatos::RefrescarTabla(Parametros);
    const int digitos = int(RealCampoSiExiste(Parametros, QStringLiteral("DigitosCuentas")));
    QList<LineaInforme> lineas;
    if (!InformesLineas(DesdeInforme, HastaInforme, lineas)) return QString();
    const QSet<QString> agrupaciones = InformesAgrupaciones(digitos);
    QSet<QString> usados;
    for (const LineaInforme &l : lineas)
        for (const QString &codigo : l.codigos)
            if (codigo.size() < digitos && !agrupaciones.contains(QString::number(l.informe) + u'=' + codigo)) usados.insert(codigo);
    QString resultado;
    TKRMQuery q(nullptr);
    q.SetSQLText(QStringLiteral("SELECT Codigo FROM CUENTA   WHERE LEN(Codigo) < ") + QString::number(digitos)
                 + QStringLiteral("  ORDER BY Codigo"));
    if (!TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open"))) return resultado;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString grupo = TextoCampo(&q, "Codigo");
        if (!usados.contains(grupo)) resultado += grupo + QStringLiteral("\r\n");
    }
    return resultado;
}

bool TMDContabilidad::ImprimirDocumentoMemoria(const QString &FullPathDocumento, const QString &Parametros)
{
    try {
        QFile plantilla(FullPathDocumento);
        if (!plantilla.open(QIODevice::ReadOnly))
            throw EStringListError(QStringLiteral("Cannot open file \"%1\". %2").arg(FullPathDocumento, plantilla.errorString()));
        QString texto = InformesSinNotas(Cp1252::decode(plantilla.readAll()));
        plantilla.close();
        QString bloque = Parametros;
        bloque.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        for (const QString &linea : bloque.split(u'\n')) {
            const qsizetype igual = linea.indexOf(u'=');
            if (igual <= 0) continue;
            texto.replace(linea.left(igual), InformesLiteralRTF(linea.mid(igual + 1)));
        }
        // The work copy keeps the template's file name, which names the print job, in a folder
        // of its own under the temporary folder; the folder goes with it whatever happens.
        QTemporaryDir carpeta(QDir(DirectorioTemporalWindows.isEmpty() ? QDir::tempPath() : DirectorioTemporalWindows)
                                  .filePath(QStringLiteral("memoria-XXXXXX")));
        if (!carpeta.isValid()) throw EStringListError(QStringLiteral("Cannot create folder. ") + carpeta.errorString());
        const QString ruta = carpeta.filePath(QFileInfo(FullPathDocumento).fileName());
        QFile copia(ruta);
        if (!copia.open(QIODevice::WriteOnly | QIODevice::Truncate) || copia.write(Cp1252::encode(texto)) < 0)
            throw EStringListError(QStringLiteral("Cannot create file \"%1\". %2").arg(ruta, copia.errorString()));
        copia.close();
        if (!ModuloDatos) throw std::runtime_error("No hay módulo de datos");
        return ModuloDatos->ImprimirDocumentoRTF(ruta, QString());
    } catch (const std::exception &e) {
        MensajeSegunSilencio(QStringLiteral("¡No es posible imprimir el documento! Motivo: ") + QString::fromUtf8(e.what()));
        return false;
    }
}
