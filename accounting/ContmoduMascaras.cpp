// TMDContabilidad: account masks and account look-ups. A mask tells the posting of a kind of
// document (sales, purchases, inventory) which account to use for each role, the role of a
// mask line being the function of its concept; the checks hand the accounts over by role and
// warn about every role a posting needs and the mask lacks. The look-ups complete abbreviated
// codes, test codes against groups of accounts and read an account's title or company name.
#include "accounting/Contmodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"

#include <memory>

namespace {

// The position of a role here is its index in the CuentasMascara and ConceptosMascara that
// TestMascaraOK fills, so reordering or inserting roles shifts what is found at each index. The
// texts must equal CONCEPTO.Funcion, letter case included, and each role named in the checks of
// TestMascaraVentasOK has to be present.
const QStringList &ContmoduMascarasRolesVentas()
{
    static const QStringList roles = {
        QStringLiteral("Clientes Varios"), QStringLiteral("Ventas"), QStringLiteral("Dto.P.Pago Ventas"),
        QStringLiteral("Dto.Comercial Ventas"), QStringLiteral("Dto.Especial Ventas"), QStringLiteral("Otras Deducciones Ventas"),
        QStringLiteral("Rgo.Financiacion Ventas"), QStringLiteral("Portes Ventas"), QStringLiteral("Embalajes Ventas"),
        QStringLiteral("Otros Cargos Ventas"), QStringLiteral("Seguros Ventas"), QStringLiteral("Fletes Ventas"),
        QStringLiteral("IVA Ventas 1"), QStringLiteral("IVA Ventas 2"), QStringLiteral("IVA Ventas 3"),
        QStringLiteral("Rgo.Equivalencia 1"), QStringLiteral("Rgo.Equivalencia 2"), QStringLiteral("Rgo.Equivalencia 3"),
        QStringLiteral("Diferencias Cambio"), QStringLiteral("Compensacion Clientes"), QStringLiteral("Compensacion Ventas")};
    return roles;
}

// Indexes are not interchangeable with those of the sales list: "Diferencias Cambio" is at 15 here
// and at 18 there, and "Rgo.Equivalencia 1" at 19 here and at 15 there.
const QStringList &ContmoduMascarasRolesCompras()
{
    static const QStringList roles = {
        QStringLiteral("Proveedores Varios"), QStringLiteral("Compras"), QStringLiteral("Dto.P.Pago Compras"),
        QStringLiteral("Dto.Comercial Compras"), QStringLiteral("Dto.Especial Compras"), QStringLiteral("Otras Deducciones Compras"),
        QStringLiteral("Rgo.Financiacion Compras"), QStringLiteral("Portes Compras"), QStringLiteral("Embalajes Compras"),
        QStringLiteral("Otros Cargos Compras"), QStringLiteral("Hacienda Acreedora"), QStringLiteral("IVA No Deducible"),
        QStringLiteral("IVA Compras 1"), QStringLiteral("IVA Compras 2"), QStringLiteral("IVA Compras 3"),
        QStringLiteral("Diferencias Cambio"), QStringLiteral("Compensacion Proveedores"), QStringLiteral("Compensacion Compras"),
        QStringLiteral("IVA DUA"), QStringLiteral("Rgo.Equivalencia 1"), QStringLiteral("Rgo.Equivalencia 2"),
        QStringLiteral("Rgo.Equivalencia 3")};
    return roles;
}

// TestMascaraInventarioOK requires an account for each of these roles.
const QStringList &ContmoduMascarasRolesInventario()
{
    static const QStringList roles = {QStringLiteral("Existencias"), QStringLiteral("Variacion Positiva Existencias"),
                                      QStringLiteral("Variacion Negativa Existencias")};
    return roles;
}

// Callers join the result straight after "=" in a WHERE clause and add no quotes of their own, so
// the text must pass through this conversion first.
QString ContmoduMascarasLiteral(const QString &Texto)
{
    return ConvertirVariantEnTexto(Variant(Texto), QString());
}

// The first row of a statement on the company database, opened; nothing when there is none.
std::unique_ptr<TKRMQuery> ContmoduMascarasFila(const QString &Sentencia)
{
    auto q = std::make_unique<TKRMQuery>(nullptr);
    q->SetSQLText(Sentencia);
    // A failed statement and an empty result both come back as null, so the look-ups below answer
    // either with an empty text.
    if (!TModuloDatos::EjecutarQuery(q.get(), QStringLiteral("Open")) || q->IsEmpty()) return nullptr;
    return q;
}

} // namespace

// Shared engine of the three mask checks. It reads the mask lines in order, stores account and
// concept at the index of their role, and then applies the required-role checks. A role that no
// line supplies keeps an empty account and concept 0.
bool TMDContabilidad::TestMascaraOK(int NumeroMascara, const QStringList &Roles, const QList<ComprobacionRol> &Comprobaciones,
                                    QStringList &CuentasMascara, QList<int> &ConceptosMascara)
{
    // Both arrays get their full size before the first return, so they can be indexed by role
    // whatever happens next.
    CuentasMascara = QStringList(Roles.size(), QString());
    ConceptosMascara = QList<int>(Roles.size(), 0);
    for (TKRMTable *t : {Mascara, LMascara, Cuenta, Concepto})
        if (!AbrirEIniciarTabla(t)) return true;
    bool resultado = true;
    TKRMQuery lineas(nullptr);
    // The outer joins keep lines whose account or concept no longer exists, with NULL in
    // CuentaExistente or ConceptoExistente. Inner joins would drop those lines, and the missing
    // account could not be reported.
    lineas.SetSQLText(QStringLiteral("SELECT L.CodigoCuenta, L.CodigoConcepto, C.Codigo AS CuentaExistente, K.Codigo AS ConceptoExistente, "
                                     "K.Funcion FROM LMASCARA L "
                                     "  LEFT JOIN CUENTA C ON C.Codigo = L.CodigoCuenta "
                                     "  LEFT JOIN CONCEPTO K ON K.Codigo = L.CodigoConcepto "
                                     "  WHERE L.NumeroMascara = ")
                      + QString::number(NumeroMascara) + QStringLiteral("  ORDER BY L.NumeroMascara, L.Linea"));
    // If the query fails, no role gets an account and the blocking checks below turn the result
    // false.
    if (TModuloDatos::EjecutarQuery(&lineas, QStringLiteral("Open"))) {
        for (lineas.First(); !lineas.Eof(); lineas.Next()) {
            const QString cuenta = lineas.FieldByName(QStringLiteral("CodigoCuenta"))->AsString();
            // The first missing account ends the reading. Roles of later lines stay empty, so the
            // checks below may add warnings about them.
            if (lineas.FieldByName(QStringLiteral("CuentaExistente"))->IsNull()) {
                MensajeSegunSilencio(QStringLiteral("¡ No existe la Cuenta ") + cuenta + QStringLiteral(" definida en la máscara !"));
                resultado = false;
                break;
            }
            // Without a concept there is no function and hence no role; the line is ignored
            // without a warning, as is one whose function is not in Roles.
            if (lineas.FieldByName(QStringLiteral("ConceptoExistente"))->IsNull()) continue;
            const qsizetype rol = Roles.indexOf(lineas.FieldByName(QStringLiteral("Funcion"))->AsString().trimmed());
            if (rol < 0) continue;
            CuentasMascara[rol] = cuenta;
            ConceptosMascara[rol] = lineas.FieldByName(QStringLiteral("CodigoConcepto"))->AsInteger();
        }
    }
    // The loop does not stop at the first failure, so the user is warned of every gap in one pass.
    for (const ComprobacionRol &c : Comprobaciones) {
        bool definida = false;
        // One account among the roles of a check is enough. Each of these roles must occur in
        // Roles, because indexOf gives -1 for an unknown one and that is no valid index.
        for (const QString &r : c.Roles) definida = definida || !CuentasMascara[Roles.indexOf(r)].isEmpty();
        if (definida) continue;
        MensajeSegunSilencio(c.Aviso);
        if (c.Bloquea) resultado = false;
    }
    return resultado;
}

// Each check holds its roles, its warning and whether it blocks. A mask with only "IVA Ventas 2"
// meets the VAT check, while a missing exchange-difference account warns but leaves the result
// true.
bool TMDContabilidad::TestMascaraVentasOK(int NumeroMascara, QStringList &CuentasMascara, QList<int> &ConceptosMascara)
{
    return TestMascaraOK(
        NumeroMascara, ContmoduMascarasRolesVentas(),
        {{{QStringLiteral("Ventas")}, QStringLiteral("¡La máscara no tiene definida una cuenta de ventas!"), true},
         {{QStringLiteral("Clientes Varios")}, QStringLiteral("¡La máscara no tiene definida una cuenta de clientes varios!"), true},
         {{QStringLiteral("IVA Ventas 1"), QStringLiteral("IVA Ventas 2"), QStringLiteral("IVA Ventas 3")},
          QStringLiteral("¡La máscara no tiene definida una cuenta de IVA!"), true},
         {{QStringLiteral("Diferencias Cambio")},
          QStringLiteral("¡La máscara no tiene definida una cuenta de Diferencias de Cambio!"), false}},
        CuentasMascara, ConceptosMascara);
}

// Same rules as for sales, with the purchase roles. The order of the list passed here decides the
// indexes of both output arrays.
bool TMDContabilidad::TestMascaraComprasOK(int NumeroMascara, QStringList &CuentasMascara, QList<int> &ConceptosMascara)
{
    return TestMascaraOK(
        NumeroMascara, ContmoduMascarasRolesCompras(),
        {{{QStringLiteral("Compras")}, QStringLiteral("¡La máscara no tiene definida una cuenta de compras!"), true},
         {{QStringLiteral("Proveedores Varios")}, QStringLiteral("¡La máscara no tiene definida una cuenta de proveedores varios!"), true},
         {{QStringLiteral("IVA Compras 1"), QStringLiteral("IVA Compras 2"), QStringLiteral("IVA Compras 3")},
          QStringLiteral("¡La máscara no tiene definida una cuenta de IVA!"), true},
         {{QStringLiteral("Diferencias Cambio")},
          QStringLiteral("¡La máscara no tiene definida una cuenta de Diferencias de Cambio!"), false}},
        CuentasMascara, ConceptosMascara);
}

// The positive and negative variation are separate checks, so both accounts are needed; put
// together in one check, as the VAT roles are, either would do.
bool TMDContabilidad::TestMascaraInventarioOK(int NumeroMascara, QStringList &CuentasMascara, QList<int> &ConceptosMascara)
{
    return TestMascaraOK(
        NumeroMascara, ContmoduMascarasRolesInventario(),
        {{{QStringLiteral("Existencias")}, QStringLiteral("¡La máscara no tiene definida una cuenta de Existencias!"), true},
         {{QStringLiteral("Variacion Positiva Existencias")},
          QStringLiteral("¡La máscara no tiene definida una cuenta de Variación Positiva de Existencias!"), true},
         {{QStringLiteral("Variacion Negativa Existencias")},
          QStringLiteral("¡La máscara no tiene definida una cuenta de Variación Negativa de Existencias!"), true}},
        CuentasMascara, ConceptosMascara);
}

// Brings a code to the number of digits set in Parametros. With 8 digits, "4300" is filled on the
// right to "43000000", and "43*12" has 4 characters besides the asterisk, so 4 zeros take its
// place: "43000012". Codes with no room for zeros come back unchanged.
QString TMDContabilidad::NormalizarCuentaContable(const QString &CodigoCuenta)
{
    const int digitos = int(RealCampoSiExiste(Parametros, QStringLiteral("DigitosCuentas")));
    const qsizetype asterisco = CodigoCuenta.indexOf(u'*');
    if (asterisco < 0) return CodigoCuenta.size() >= digitos ? CodigoCuenta : CodigoCuenta.leftJustified(digitos, u'0');
    const qsizetype ceros = digitos - (CodigoCuenta.size() - 1);
    if (ceros <= 0) return CodigoCuenta;
    QString codigo = CodigoCuenta;
    return codigo.replace(asterisco, 1, QString(ceros, u'0'));
}

// Tests the code against a comma-separated list of prefixes and ranges. In "43,57-58" the item
// "43" covers "43000012", but the range ends exactly at "58", so "58000000" is outside; a range
// meant to include subaccounts needs its own padding, as in "58zzz". Items are not trimmed.
bool TMDContabilidad::EsCuentaTipo(const QString &CodigoCuenta, const QString &AgrupacionesCuentasTipo)
{
    for (const QString &item : AgrupacionesCuentasTipo.split(u',')) {
        // An empty item ends the scan, so an empty list matches nothing and entries after a double
        // comma are not read.
        if (item.isEmpty()) break;
        const qsizetype guion = item.indexOf(u'-');
        const QString desde = guion < 0 ? item : item.left(guion);
        // "z" sorts after the digits, so the padded upper limit takes in the numeric codes that
        // begin with the item.
        const QString hasta = guion < 0 ? item + QStringLiteral("zzzzzzzzzz") : item.mid(guion + 1);
        // Codes compare character by character, letter case counting.
        if (QString::compare(desde, CodigoCuenta, Qt::CaseSensitive) <= 0
            && QString::compare(CodigoCuenta, hasta, Qt::CaseSensitive) <= 0)
            return true;
    }
    return false;
}

bool TMDContabilidad::EsCuentaDeBalance(const QString &CodigoCuenta)
{
    const QString grupos = TextoCampoSiExiste(Parametros, QStringLiteral("CuentasBalance")).trimmed();
    // Without configured groups, codes starting with 1 to 5 count as balance accounts: "57000000"
    // sorts before "5z", while "60000000" sorts after it.
    return EsCuentaTipo(CodigoCuenta, grupos.isEmpty() ? QStringLiteral("1-5zzzzzzzzz") : grupos);
}

// Finds the account an entry uses for a concept function, given as "Funcion=Ventas". Any other
// form of hint gives an empty text without a query.
QString TMDContabilidad::GetCuentaEnAsiento(int Ejercicio, int NumeroAsiento, const QString &Indicio)
{
    if (!Indicio.contains(QLatin1String("Funcion="))) return QString();
    const QString funcion = Indicio.section(u'=', 1);
    // MIN settles the case of several matching accounts by taking the lowest code. Being an
    // aggregate without grouping, it yields one row even when nothing matches, so that case shows
    // as a NULL Cuenta and not as a null query.
    const auto q = ContmoduMascarasFila(QStringLiteral("SELECT MIN(A.CodigoCuenta) AS Cuenta FROM APUNTE A   JOIN CONCEPTO C     ON "
                                                       "A.CodigoConcepto = C.Codigo   WHERE A.Ejercicio = ")
                                        + QString::number(Ejercicio) + QStringLiteral("    AND A.NumeroAsiento = ")
                                        + QString::number(NumeroAsiento) + QStringLiteral("    AND C.Funcion = ")
                                        + ContmoduMascarasLiteral(funcion));
    return q ? q->FieldByName(QStringLiteral("Cuenta"))->AsString() : QString();
}

QString TMDContabilidad::GetTituloCuenta(const QString &CodigoCuenta)
{
    // An empty code is answered without going to the database.
    if (CodigoCuenta.isEmpty()) return QString();
    const auto q = ContmoduMascarasFila(QStringLiteral("SELECT Titulo FROM CUENTA   WHERE Codigo = ") + ContmoduMascarasLiteral(CodigoCuenta));
    return q ? q->FieldByName(QStringLiteral("Titulo"))->AsString() : QString();
}

// Both names come from a single query, so the account title can stand in when the company name is
// empty. An unknown code gives an empty text.
QString TMDContabilidad::RazonSocialCuenta(const QString &CodigoCuenta)
{
    const auto q = ContmoduMascarasFila(QStringLiteral("SELECT RazonSocial, Titulo FROM CUENTA WHERE Codigo = ")
                                        + ContmoduMascarasLiteral(CodigoCuenta));
    if (!q) return QString();
    const QString razon = q->FieldByName(QStringLiteral("RazonSocial"))->AsString();
    return razon.isEmpty() ? q->FieldByName(QStringLiteral("Titulo"))->AsString() : razon;
}
