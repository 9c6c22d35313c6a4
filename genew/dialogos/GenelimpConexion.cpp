// Connected tables: a "Conexion" key of a format names a table and up to four key expressions
// over the document or the line; the run keeps one open table per connected table (its pool),
// positioned for each element on the record those keys name. Table names come from format
// texts that users type and import: only a plain identifier (optionally "dbo.") of a table of
// the company database is ever opened; anything else leaves its elements unprinted.
#include "genew/dialogos/Genelimp.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/GenelimpTexto.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QRegularExpression>

using namespace genelimp;

namespace {

// The field's text; empty when the dataset lacks it.
QString TextoDe(const TDataSet *tabla, const QString &campo)
{
    try {
        const TField *f = tabla ? tabla->FindField(campo.trimmed()) : nullptr;
        return f ? f->AsString() : QString();
    } catch (const std::exception &) {
        return QString();
    }
}

// A key expression: a literal between double quotes, else a field of the current table.
QString ValorClave(const QString &expresion, const TDataSet *tabla)
{
    if (expresion.startsWith(u'"')) return expresion.section(u'"', 1, 1);
    return TextoDe(tabla, expresion);
}

// The parts of a destination reference that key the connected table, in key order.
QStringList PartesReferencia(const QString &destino, int camposIndice)
{
    struct Codigo
    {
        const char *codigo;
        const char *primera;
        const char *segunda;
    };
    static const Codigo codigos[] = {{"OF:", "OF", "SEC"}, {"PP:", "PP", "LIN"}, {"II:", "II", nullptr},
                                     {"OT:", "OT", nullptr}, {"UE:", "OT", "UE"},  {"UC:", "OT", "UC"}};
    for (const Codigo &c : codigos) {
        if (!destino.contains(QLatin1String(c.codigo))) continue;
        QStringList partes{ObtenerParteReferencia(QLatin1String(c.primera), destino)};
        // An "OF:" reference gives its section only to a table keyed by more than one field.
        if (c.segunda && (qstrcmp(c.codigo, "OF:") != 0 || camposIndice > 1))
            partes << ObtenerParteReferencia(QLatin1String(c.segunda), destino);
        return partes;
    }
    return {};
}

} // namespace

TKRMTable *TfGENELIMP::ObtenerTablaConexion(const QString &NombreTabla)
{
    for (TKRMTable *t : std::as_const(PoolTablasConexion))
        if (t->TableName() == NombreTabla) return t;
    static const QRegularExpression identificador(QStringLiteral("^(dbo\\.)?[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identificador.match(NombreTabla).hasMatch() || !ModuloDatos) return nullptr;
    if (!ModuloDatos->ExisteTabla(TModuloDatos::NombreTablaOriginal(NombreTabla))) return nullptr;
    auto *tabla = new TKRMTable(this);
    tabla->SetDatabaseName(QStringLiteral("KRMPDX"));
    tabla->SetTableName(NombreTabla);
    tabla->Loaded();
    try {
        tabla->Open();
    } catch (const std::exception &) {
        delete tabla;
        return nullptr;
    }
    PoolTablasConexion << tabla;
    return tabla;
}

void TfGENELIMP::LiberarTablasConexion()
{
    while (!PoolTablasConexion.isEmpty()) {
        TKRMTable *t = PoolTablasConexion.takeLast();
        try {
            t->Close();
        } catch (const std::exception &) {
        }
        delete t;
    }
}

bool TfGENELIMP::PosicionarTablaConexion(TKRMTable *Conectada, TDataSet *Actual, const QString &NombreConexion)
{
    if (!Conectada) return false;
    // 1.
    const QString patron = Conectada->TableName() + (NombreConexion.isEmpty() ? QString() : u'.' + NombreConexion)
                           + u'>';
    bool encontrado = false;
    for (const QString &entrada : std::as_const(ListaConexion)) {
        if (!entrada.contains(patron)) continue;
        // 2.
        QStringList k = entrada.mid(entrada.indexOf(patron) + patron.size()).split(u';');
        while (k.size() < 4) k << QString();
        QStringList val;
        bool hayGrupo = false;
        for (int i = 0; i < 4; ++i) {
            const QString clave = k.at(i).trimmed();
            if (clave.isEmpty()) {
                val << QString();
            } else if (NumeroGrupoAnalisis(clave) != 0) {
                hayGrupo = true;
                val << ValorGrupoAnalisis(clave, Actual);
            } else if (i == 1 && Conectada->TableName().contains(QLatin1String("DOCUTRON"))
                       && !clave.startsWith(u'"')) {
                QStringList valores;
                for (const QString &c : clave.split(u'+'))
                    if (!c.trimmed().startsWith(u'"')) valores << TextoDe(Actual, c);
                val << valores.join(u'|');
            } else {
                val << ValorClave(clave, Actual);
            }
        }
        const int campos = Conectada->IndexFieldCount();
        // 3.
        const bool soloPrimera = !k.at(0).trimmed().isEmpty() && k.at(1).trimmed().isEmpty()
                                 && k.at(2).trimmed().isEmpty() && k.at(3).trimmed().isEmpty();
        if (soloPrimera && !hayGrupo && !k.at(0).trimmed().startsWith(u'"')) {
            const QStringList partes = PartesReferencia(val.at(0), campos);
            for (qsizetype i = 0; i < partes.size(); ++i) val[i] = partes.at(i);
        }
        // 4.
        if (campos < 1 || campos > 4) continue;
        try {
            QList<Variant> valores;
            for (int i = 0; i < campos; ++i) valores << Variant(val.at(i));
            encontrado = Conectada->FindKey(valores);
        } catch (const std::exception &) {
        }
    }
    return encontrado;
}

const TField *TfGENELIMP::CampoTablaConexion(const QString &Referencia, TDataSet *Tabla)
{
    const QStringList partes = Referencia.split(u'.');
    if (partes.size() < 2) return nullptr;
    const QString campo = partes.last().trimmed();
    const QString conexion = partes.size() > 2 ? partes.at(1) : QString();
    TKRMTable *t = ObtenerTablaConexion(TModuloDatos::NombreTablaReal(partes.first().trimmed()));
    if (!PosicionarTablaConexion(t, Tabla, conexion)) return nullptr;
    return t->FindField(campo);
}

QString TfGENELIMP::ValorCampoTablaConexion(const QString &Referencia, TDataSet *Tabla)
{
    try {
        const TField *f = CampoTablaConexion(Referencia, Tabla);
        return f ? f->AsString() : QString();
    } catch (const std::exception &) {
        return QString();
    }
}

void TfGENELIMP::ImprimirCampoConexion(const QString &Parametros, TDataSet *Tabla)
{
    try {
        if (Tabla && Tabla->Active()) {
            const TField *lineaMemo = Tabla->FindField(QStringLiteral("LineaMemo"));
            if (lineaMemo && lineaMemo->AsInteger() > 0) return;
        }
        QString escrito = Parametro(Parametros, 4);
        int parte = 0;
        const qsizetype coma = escrito.lastIndexOf(u',');
        if (coma > escrito.lastIndexOf(u'.')) {
            bool ok = false;
            const int k = escrito.mid(coma + 1).trimmed().toInt(&ok);
            if (ok) {
                parte = k;
                escrito = escrito.left(coma);
            }
        }
        const QStringList partes = escrito.split(u'.');
        if (partes.size() != 2 && partes.size() != 3) return;
        const QString conexion = partes.size() == 3 ? partes.at(1) : QString();
        TKRMTable *t = ObtenerTablaConexion(TModuloDatos::NombreTablaReal(partes.first()));
        if (!PosicionarTablaConexion(t, Tabla, conexion)) return;
        const TField *campo = t->FindField(partes.last());
        if (!campo) return;
        const TFieldType tipo = campo->DataType();
        if (tipo == TFieldType::ftMemo || tipo == TFieldType::ftWideMemo || tipo == TFieldType::ftFmtMemo) {
            ImprimirCampoMemo(Parametros, t, nullptr);
            return;
        }
        QString texto = TextoCampo(campo, Parametro(Parametros, 6), Parametro(Parametros, 7), Parametro(Parametros, 8), parte);
        const QString idioma = Parametro(Parametros, 9);
        if (!idioma.isEmpty()) texto = TModuloDatos::GetMsgIdioma(texto, QString(), idioma);
        DibujarTexto(Numero(Parametro(Parametros, 1)), Numero(Parametro(Parametros, 2)), Numero(Parametro(Parametros, 3)),
                     texto, Parametro(Parametros, 5));
    } catch (const std::exception &) {
        // The element stays unprinted.
    }
}
