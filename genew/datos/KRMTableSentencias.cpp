// TKRMTable: the statements of its windows (block size, field list, ordering, key conditions,
// range and filter condition) and the reasons for reading a table whole.
#include "genew/datos/KRMTable.h"

#include "genew/rutinas/GenerutiHooks.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"

#include <QStringBuilder>
#include <QVariant>
#include <QWidget>

namespace {

QList<TReconocedorUsoCompleto> &ReconocedoresLookup()
{
    static QList<TReconocedorUsoCompleto> lista;
    return lista;
}

QList<TReconocedorUsoCompleto> &ReconocedoresInforme()
{
    static QList<TReconocedorUsoCompleto> lista;
    return lista;
}

bool AlgunoReconoce(const QList<TReconocedorUsoCompleto> &lista, QObject *propietario, const TKRMTable *tabla)
{
    if (!propietario || lista.isEmpty()) return false;
    for (QObject *c : propietario->children())
        for (const TReconocedorUsoCompleto &r : lista)
            if (r && r(c, tabla)) return true;
    return false;
}

bool EsCampoLookupDe(const TField *f, const TKRMTable *tabla)
{
    return f && f->FieldKind() == TFieldKind::fkLookup
        && (f->DataType() == TFieldType::ftString || f->DataType() == TFieldType::ftWideString
            || f->DataType() == TFieldType::ftUnknown)
        && f->LookupDataSet() == tabla;
}

QString Opuesto(const QString &op)
{
    return op == QLatin1String(">") ? QStringLiteral("<") : QStringLiteral(">");
}

} // namespace

void TKRMTable::RegistrarReconocedorLookup(const TReconocedorUsoCompleto &reconocedor)
{
    ReconocedoresLookup().append(reconocedor);
}

void TKRMTable::RegistrarReconocedorInforme(const TReconocedorUsoCompleto &reconocedor)
{
    ReconocedoresInforme().append(reconocedor);
}

// ---------------------------------------------------------------- reasons for whole tables

bool TKRMTable::EsTablaLookup() const
{
    QObject *propietario = parent();
    if (!propietario) return false;
    for (QObject *c : propietario->children()) {
        if (EsCampoLookupDe(qobject_cast<TField *>(c), this)) return true;
        // fields owned by a data set of the same owner
        if (auto *ds = qobject_cast<TDataSet *>(c))
            for (const TField *f : ds->Fields())
                if (EsCampoLookupDe(f, this)) return true;
    }
    return AlgunoReconoce(ReconocedoresLookup(), propietario, this);
}

bool TKRMTable::EsTablaInforme() const
{
    return AlgunoReconoce(ReconocedoresInforme(), parent(), this);
}

QObject *TKRMTable::GridAsociado() const
{
    return fMyDataSource ? fMyDataSource->MyGrid() : nullptr;
}

bool TKRMTable::GridVisible() const
{
    const auto *w = qobject_cast<const QWidget *>(GridAsociado());
    return w && w->isVisible();
}

int TKRMTable::FilasVisiblesGrid() const
{
    const QObject *g = GridAsociado();
    return g ? g->property("VisibleRowCount").toInt() : 0;
}

bool TKRMTable::GridMultiseleccion() const
{
    try {
        if (!GridVisible()) return false;
        const QVariant v = GridAsociado()->property("MultiSelect");
        return v.isValid() && v.toBool();
    } catch (...) {
        return false;
    }
}

bool TKRMTable::RazonTablaCompleta(const QString &modo) const
{
    return FExtOnFilterRecord || !fFiltroCalculado.isEmpty() || EsTablaLookup() || EsTablaInforme()
        || GridMultiseleccion() || Mostrar100Percent
        || (modo == QLatin1String("range") && fMasterSource) || !fEsIndiceUnico;
}

// ---------------------------------------------------------------- parts of the statements

bool TKRMTable::TieneCamposPersistentes() const
{
    return FieldCount() > 0 && !DefaultFields();
}

QString TKRMTable::ListaCampos() const
{
    if (!TieneCamposPersistentes()) return QStringLiteral("*");
    QStringList nombres;
    for (const TField *f : Fields())
        if (f->FieldKind() == TFieldKind::fkData) nombres << f->FieldName();
    return nombres.join(u',');
}

QString TKRMTable::DireccionCampo(const QString &columna, const QString &direccion) const
{
    if (!fDescendingFields.isEmpty()
        && (u';' + fDescendingFields + u';').contains(u';' + columna + u';'))
        return direccion == QLatin1String("ASC") ? QStringLiteral("DESC") : QStringLiteral("ASC");
    return direccion;
}

QString TKRMTable::ListaOrdenacion(const QString &direccion) const
{
    if (NombresCamposIndice.isEmpty()) return QStringLiteral("1 ") + direccion;
    QStringList partes;
    for (const QString &c : NombresCamposIndice) partes << c + u' ' + DireccionCampo(c, direccion);
    return partes.join(QStringLiteral(", "));
}

QString TKRMTable::LiteralClave(int i, const QString &valor) const
{
    return ValorSQL(valor, TiposCamposIndice.value(i), NombresCamposIndice.value(i));
}

// A column ordered downwards runs the other way: the rows after a key have smaller values.
QString TKRMTable::OperadorContinuacion(int i, const QString &op) const
{
    return DireccionCampo(NombresCamposIndice.value(i), QStringLiteral("ASC")) == QLatin1String("DESC")
        ? Opuesto(op) : op;
}

QString TKRMTable::CondicionContinuacion(int k, const QStringList &valores, const QString &op) const
{
    QString cuerpo;
    if (k <= 0) {
        cuerpo = QStringLiteral("(1=2)");
    } else if (k == 1) {
        cuerpo = u'(' + NombresCamposIndice.value(0) + u' ' + OperadorContinuacion(0, op) + u' '
            + LiteralClave(0, valores.value(0)) + u')';
    } else {
        cuerpo = QStringLiteral("(");
        for (int i = 0; i < k - 1; ++i)
            cuerpo += NombresCamposIndice.value(i) + QStringLiteral(" = ") + LiteralClave(i, valores.value(i))
                + QStringLiteral(" AND ");
        cuerpo += NombresCamposIndice.value(k - 1) + u' ' + OperadorContinuacion(k - 1, op) + u' '
            + LiteralClave(k - 1, valores.value(k - 1)) + QStringLiteral(") OR ")
            + CondicionContinuacion(k - 1, valores, op);
    }
    return u'(' + cuerpo + u')';
}

QString TKRMTable::CondicionDesdeClave(int k, const QStringList &valores, const QString &modo) const
{
    const QString op = modo == QLatin1String("Desde") ? QStringLiteral(">") : QStringLiteral("<");
    QString cuerpo;
    if (valores.size() == 1) {
        cuerpo = u'(' + NombresCamposIndice.value(0) + OperadorContinuacion(0, op) + QStringLiteral("= ")
            + LiteralClave(0, valores.value(0)) + u')';
    } else if (k <= 0) {
        cuerpo = QStringLiteral("(1=2)");
    } else if (k == 1) {
        cuerpo = u'(' + NombresCamposIndice.value(0) + OperadorContinuacion(0, op)
            + LiteralClave(0, valores.value(0)) + u')';
    } else {
        cuerpo = QStringLiteral("(");
        for (int i = 0; i < k - 1; ++i)
            cuerpo += NombresCamposIndice.value(i) + QStringLiteral(" = ") + LiteralClave(i, valores.value(i))
                + QStringLiteral(" AND ");
        cuerpo += NombresCamposIndice.value(k - 1) + OperadorContinuacion(k - 1, op)
            + (k == valores.size() ? QStringLiteral("= ") : QString()) + LiteralClave(k - 1, valores.value(k - 1))
            + QStringLiteral(") OR ") + CondicionDesdeClave(k - 1, valores, modo);
    }
    return u'(' + cuerpo + u')';
}

QString TKRMTable::CondicionIgualdadClave(const QStringList &valores) const
{
    if (valores.isEmpty()) return QString();
    QStringList partes;
    for (int i = 0; i < valores.size(); ++i)
        partes << NombresCamposIndice.value(i) + QStringLiteral(" = ") + LiteralClave(i, valores[i]);
    return QStringLiteral("WHERE (") + partes.join(QStringLiteral(" AND ")) + u')';
}

QString TKRMTable::CalculaRangoFiltro() const
{
    QString resultado, separador;
    if (!fRange.isEmpty()) {
        resultado = u'(' + fRange + u')';
        separador = QStringLiteral(" AND ");
    }
    if (TDataSet::Filtered()) {
        if (!fFilter.isEmpty()) {
            resultado += separador + u'(' + fFilter + u')';
            separador = QStringLiteral(" AND ");
        }
        if (!fFiltroWHERE.isEmpty()) {
            resultado += separador + u'(' + fFiltroWHERE + u')';
            separador = QStringLiteral("AND");
        }
        if (!fFiltroUsuario.isEmpty()) resultado += separador + u'(' + fFiltroUsuario + u')';
    }
    return resultado;
}

// ---------------------------------------------------------------- the statement

QString TKRMTable::ConstruyeSentenciaSQL(const QString &modo, const QStringList &valores, const QString &bloque)
{
    if (NombresCamposIndice.isEmpty()) {
        try {
            NombresCamposIndice = CargarCamposIndice(fTableName, fIndexName);
        } catch (const std::exception &e) {
            generuti::MostrarMensajeSimple(ExceptionMessage(e));
        }
    }
    const QString W = CalculaRangoFiltro();

    if (Mostrar0Percent) fNumRegistrosBloque = QStringLiteral("0 PERCENT");
    else if (!bloque.isEmpty()) fNumRegistrosBloque = bloque;
    else if (RazonTablaCompleta(modo)) fNumRegistrosBloque = QStringLiteral("100 PERCENT");
    else if (modo == QLatin1String("range") || modo == QLatin1String("findkey") || modo == QLatin1String("first")
             || modo == QLatin1String("last"))
        fNumRegistrosBloque = NumRegistrosBloqueInicial;
    else if (modo == QLatin1String("next") || modo == QLatin1String("prior") || modo == QLatin1String("findnearest"))
        fNumRegistrosBloque = QStringLiteral("1000");

    const QString C = ListaCampos();
    // The orderings are written only by the statements that use them.
    const auto A = [this] { return ListaOrdenacion(QStringLiteral("ASC")); };
    const auto D = [this] { return ListaOrdenacion(QStringLiteral("DESC")); };
    const QString &T = fTableName;
    const QString &n = fNumRegistrosBloque;
    const int k = int(NombresCamposIndice.size());

    if (modo == QLatin1String("first") || modo == QLatin1String("range"))
        return QStringLiteral("SELECT TOP ") % n % u' ' % C % QStringLiteral(" FROM ") % T
            % (W.isEmpty() ? QString() : QStringLiteral(" WHERE ") + W) % QStringLiteral(" ORDER BY ") % A();
    if (modo == QLatin1String("last"))
        return QStringLiteral("SELECT ") % C % QStringLiteral(" FROM (SELECT TOP ") % n % u' ' % C
            % QStringLiteral("      FROM ") % T % (W.isEmpty() ? QString() : QStringLiteral(" WHERE ") + W)
            % QStringLiteral("      ORDER BY ") % D() % QStringLiteral(") AS C ORDER BY ") % A();
    if (modo == QLatin1String("next"))
        return QStringLiteral("SELECT TOP ") % n % u' ' % C % QStringLiteral(" FROM ") % T % QStringLiteral(" WHERE ")
            % CondicionContinuacion(k, valores, QStringLiteral(">"))
            % (W.isEmpty() ? QString() : QStringLiteral("         AND ") + W) % QStringLiteral(" ORDER BY ") % A();
    if (modo == QLatin1String("prior"))
        return QStringLiteral("SELECT ") % C % QStringLiteral(" FROM (SELECT TOP ") % n % u' ' % C
            % QStringLiteral("      FROM ") % T % QStringLiteral("      WHERE ")
            % CondicionContinuacion(k, valores, QStringLiteral("<"))
            % (W.isEmpty() ? QString() : QStringLiteral("           AND ") + W) % QStringLiteral("      ORDER BY ")
            % D() % QStringLiteral(") AS C ORDER BY ") % A();
    if ((modo == QLatin1String("findkey") && fMyDataSource) || modo == QLatin1String("findnearest"))
        return QStringLiteral("SELECT TOP ") % n % u' ' % C % QStringLiteral(" FROM ") % T % QStringLiteral(" WHERE ")
            % CondicionDesdeClave(int(valores.size()), valores, QStringLiteral("Desde"))
            % (W.isEmpty() ? QString() : QStringLiteral("         AND ") + W) % QStringLiteral(" ORDER BY ") % A();
    if (modo == QLatin1String("findkey") && EsTablaLookup())
        return QStringLiteral("SELECT ") % C % QStringLiteral(" FROM ") % T
            % (W.isEmpty() ? QString() : QStringLiteral("   WHERE ") + W) % QStringLiteral(" ORDER BY ") % A();
    if (modo == QLatin1String("findkey"))
        return QStringLiteral("SELECT ") % C % QStringLiteral(" FROM ") % T % u' ' % CondicionIgualdadClave(valores)
            % (W.isEmpty() ? QString() : QStringLiteral("         AND ") + W);
    return QString();
}
