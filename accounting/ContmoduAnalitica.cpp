// TMDContabilidad: analytic accounting. An item posted to an account with a distribution kind
// is distributed by the account's rules (ANALITIC), edited by the user in TfCONTIANA where the
// kind asks for it: either as an entry of the analytic journal ("SI"), whose items carry the
// shares mirrored on reflecting accounts, or by splitting the item itself over cost centres
// ("CC"). Each distribution is written in one unit of work (the caller's when one is open).
#include "accounting/Contmodu.h"

#include "accounting/ContabilidadSQL.h"
#include "accounting/Contiana.h"
#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/GenevdetDetalle.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicUnidadTrabajo.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/db/BookmarkList.h"
#include "platform/db/Field.h"
#include "platform/ui/Label.h"

#include <memory>

using contabilidad::EsError;
using contabilidad::Literal;

namespace {

QString AnaliticaParametro(TKRMTable *Parametros, const char *Campo)
{
    return TextoCampoSiExiste(Parametros, QString::fromLatin1(Campo)).trimmed();
}

// The clause opens with blanks so that it can follow a table name directly, as in the DELETE that
// ends in "APUNTE". Its columns carry no alias, so it fits statements on APUNTE alone.
QString AnaliticaClaveApunte(int Ejercicio, int NumeroAsiento, int NumeroApunte)
{
    return QStringLiteral("  WHERE Ejercicio = ") + Literal(Variant(Ejercicio)) + QStringLiteral("    AND NumeroAsiento = ")
           + Literal(Variant(NumeroAsiento)) + QStringLiteral("    AND NumeroApunte = ") + Literal(Variant(NumeroApunte));
}

// The distributed item with its account's kind; nothing for an account without analytic kind
// or a missing item; Fallida when the query could not run.
std::unique_ptr<TKRMQuery> AnaliticaLeerApunte(const QString &P, int Ejercicio, int NumeroAsiento, int NumeroApunte, bool &Fallida)
{
    auto q = std::make_unique<TKRMQuery>(nullptr);
    // The kind is filtered in the query itself: an account with "Ninguno", an empty kind or a null
    // one gives no row, because a comparison with null does not hold in SQL. The join also drops
    // an item whose account is missing from CUENTA.
    q->SetSQLText(QStringLiteral("SELECT a.Fecha, a.NumeroDiario, a.Tipo, a.CodigoCuenta, a.CodigoConcepto, a.Descripcion, "
                                 "a.NumeroDocumento, a.CodigoContrapartida, a.ImporteDebe, a.ImporteHaber, a.Destino, a.Destino2, "
                                 "a.Observaciones, c.TipoRepartoAnalitica FROM ")
                  + P + QStringLiteral("APUNTE a JOIN ") + P + QStringLiteral("CUENTA c ON c.Codigo = a.CodigoCuenta ")
                  + QStringLiteral("  WHERE a.Ejercicio = ") + Literal(Variant(Ejercicio)) + QStringLiteral("    AND a.NumeroAsiento = ")
                  + Literal(Variant(NumeroAsiento)) + QStringLiteral("    AND a.NumeroApunte = ") + Literal(Variant(NumeroApunte))
                  + QStringLiteral("    AND c.TipoRepartoAnalitica <> 'Ninguno' AND c.TipoRepartoAnalitica <> ''"));
    // Fallida is set on both outcomes, so the callers can tell a null that means nothing to
    // distribute (they return true) from a failed query (they return false).
    Fallida = !TModuloDatos::EjecutarQuery(q.get(), QStringLiteral("Open"));
    if (Fallida || q->IsEmpty()) return nullptr;
    return q;
}

// A row of the distribution as the dialog leaves it.
struct AnaliticaReparto
{
    // In the analytic entry this is the account the share is posted to; in the cost-centre split
    // it is written to the item's Destino.
    QString Cuenta;
    double Importe;
    // "Directo" posts the share on the same side as the distributed item, any other value on the
    // opposite side. The cost-centre split does not read it.
    QString Tipo;
    // Empty stands for the reflecting account set in the parameters, CodigoCuentaRefleja.
    QString Refleja;
};

// The rows to post: those selected in the grid when there is a selection, else all in order.
// With TodasLaPrimera, the first row of the table always leads (the cost-centre split).
QList<AnaliticaReparto> AnaliticaFilas(TfCONTIANA &Dialogo, bool TodasLaPrimera)
{
    QList<AnaliticaReparto> filas;
    TKRMTable *t = Dialogo.Temporal;
    if (!t->Active()) return filas;
    // Reads the record the table stands on, so the cursor has to be placed before each call.
    const auto fila = [t] {
        return AnaliticaReparto{contabilidad::TextoCampo(t, "CuentaAnalitica"), contabilidad::RealCampo(t, "Importe"), contabilidad::TextoCampo(t, "Tipo"), contabilidad::TextoCampo(t, "CuentaRefleja")};
    };
    TBookmarkList &seleccion = Dialogo.DBGrid1->SelectedRows();
    // The leading row is taken whether or not the user selected it, because the split writes it
    // over the original item. Leaving it out would let another row take that place.
    if (TodasLaPrimera) {
        t->First();
        if (t->Eof()) return filas;
        filas << fila();
    }
    if (seleccion.Count() > 0) {
        const QString primera = filas.isEmpty() ? QString() : filas.first().Cuenta;
        for (int i = 0; i < seleccion.Count(); ++i) {
            // Moving to the bookmark makes the row current for the lambda; the rows come out in
            // the order of the selection list, not of the table.
            t->GotoBookmark(seleccion.Items(i));
            if (TodasLaPrimera && contabilidad::TextoCampo(t, "CuentaAnalitica") == primera) continue;
            filas << fila();
        }
        return filas;
    }
    for (t->First(); !t->Eof(); t->Next()) {
        // Record number 1 is the leading row already added above, so it is passed over to avoid
        // posting its share twice.
        if (TodasLaPrimera && t->RecNo() == 1) continue;
        filas << fila();
    }
    return filas;
}

// Creates the dialog for the item and fills the proposal; shown when the kind asks for it.
// Nothing when the item's account has no rules and the call or the kind asks for none.
std::unique_ptr<TfCONTIANA> AnaliticaProponer(const QString &P, TKRMQuery &Apunte, int Ejercicio, int NumeroAsiento,
                                            int NumeroApunte, const QString &TipoRepartoAnalitica, bool CentrosCoste)
{
    const QString cuenta = contabilidad::TextoCampo(&Apunte, "CodigoCuenta");
    const QString tipoCuenta = contabilidad::TextoCampo(&Apunte, "TipoRepartoAnalitica");
    auto dialogo = std::make_unique<TfCONTIANA>();
    const bool conReglas = !contabilidad::Valor(QStringLiteral("SELECT CodigoCuenta FROM ") + P + QStringLiteral("ANALITIC ")
                                                + QStringLiteral("  WHERE CodigoCuenta = ") + Literal(cuenta))
                                .isEmpty();
    const bool automatico = TipoRepartoAnalitica == QLatin1String("Auto");
    // Without rules there is no proposal to post unattended, so "Auto" ends here, and so does a
    // kind other than "Manual". A "Manual" account goes on, since the user can enter the rows in
    // the dialog.
    if (!conReglas && (automatico || tipoCuenta != QLatin1String("Manual"))) return nullptr;
    const double debe = contabilidad::RealCampo(&Apunte, "ImporteDebe"), haber = contabilidad::RealCampo(&Apunte, "ImporteHaber");
    dialogo->EtiquetaReparto->setText(QStringLiteral("Reparto procedente del Ejercicio ") + QString::number(Ejercicio)
                                      + QStringLiteral(" asiento ") + QString::number(NumeroAsiento) + QStringLiteral(" apunte ")
                                      + QString::number(NumeroApunte) + QStringLiteral(" realizado a la cuenta contable ") + cuenta
                                      + QStringLiteral(" por un importe de ") + QString::number(debe + haber, 'f', 2));
    // A debit other than zero decides the side, even a negative one: a debit of -50 gives
    // EsDelDebe true and ImporteOrigen -50. A debit of 0 with a credit of 80 gives false and 80.
    dialogo->EsDelDebe = debe != 0;
    dialogo->ImporteOrigen = debe != 0 ? debe : haber;
    dialogo->CodigoCuenta = cuenta;
    dialogo->NumeroDocumento = contabilidad::TextoCampo(&Apunte, "NumeroDocumento");
    dialogo->TipoRepartoAnalitica = tipoCuenta;
    if (CentrosCoste) {
        dialogo->InicializaDatosCC();
    } else {
        dialogo->DBNameTablaSQL = P;
        dialogo->InicializaDatos();
    }
    // ShowModal holds the caller until the dialog closes; the distribution opens its unit of work
    // later, so its own transaction does not wait for the user. Other kinds, and "Auto" calls, go
    // on with the proposal as filled.
    if (!automatico && (tipoCuenta == QLatin1String("Manual") || tipoCuenta == QLatin1String("Documento")))
        dialogo->ShowModal();
    return dialogo;
}

} // namespace

// Turns the alias of the Apunte table into a qualifier for table names: "?Conta1" loses its mark
// and gives "Conta1.dbo.", so statements read "Conta1.dbo.APUNTE". A missing table, an empty
// alias, "Database" or "KRMPDX" gives no qualifier, and the names stay as they are.
QString TMDContabilidad::PrefijoTablasContables() const
{
    QString nombre = Apunte ? Apunte->DatabaseName() : QString();
    if (nombre.startsWith(u'?')) nombre.remove(0, 1);
    if (nombre.isEmpty() || nombre == QLatin1String("Database") || nombre == QLatin1String("KRMPDX")) return QString();
    return nombre + QStringLiteral(".dbo.");
}

int TMDContabilidad::AgregarApunteYAnalitica(int Ejercicio, int NumeroAsiento, int NumeroApunte, TDateTime Fecha,
                                             int NumeroDiario, const QString &Tipo, const QString &CodigoCuenta,
                                             int CodigoConcepto, const QString &Descripcion, const QString &NumeroDocumento,
                                             const QString &CodigoContrapartida, double ImporteDebe, double ImporteHaber,
                                             const QString &Destino, const QString &Observaciones,
                                             const QString &TipoRepartoAnalitica, double ImporteOrigen)
{
    const int numero = AgregarApunte(Ejercicio, NumeroAsiento, NumeroApunte, Fecha, NumeroDiario, Tipo, CodigoCuenta, CodigoConcepto,
                                     Descripcion, NumeroDocumento, CodigoContrapartida, ImporteDebe, ImporteHaber, Destino,
                                     Observaciones, ImporteOrigen);
    // The item has to be in the database by now, because the distribution reads it back. Its
    // number comes from AgregarApunte and not from NumeroApunte, which may be 0 to ask for the
    // next one.
    ActualizarContabilidadAnalitica(Ejercicio, NumeroAsiento, numero, TipoRepartoAnalitica);
    return numero;
}

// Distributes one item in a new analytic entry, or hands it over to the cost-centre split. True
// covers both a distribution written and nothing to distribute; false means that the query or a
// write failed.
bool TMDContabilidad::ActualizarContabilidadAnalitica(int Ejercicio, int NumeroAsientoOrigen, int NumeroApunteOrigen,
                                                      const QString &TipoRepartoAnalitica)
{
    // The parameters are read again so that a change of mode or counter made elsewhere is seen.
    // SiguienteAsientoDisponibleAnalitica relies on this, as it reads its counter without a
    // refresh of its own.
    TModuloDatos::RefrescarTabla(Parametros);
    const QString modo = AnaliticaParametro(Parametros, "ContabilidadAnalitica");
    if (modo == QLatin1String("CC"))
        return ActualizarContabilidadAnaliticaCC(Ejercicio, NumeroAsientoOrigen, NumeroApunteOrigen, TipoRepartoAnalitica);
    if ((Ejercicio == 0 && NumeroAsientoOrigen == 0) || modo != QLatin1String("SI") || !AbrirEIniciarTabla(Apunte)) return true;
    const QString P = PrefijoTablasContables();
    bool fallida = false;
    const std::unique_ptr<TKRMQuery> apunte = AnaliticaLeerApunte(P, Ejercicio, NumeroAsientoOrigen, NumeroApunteOrigen, fallida);
    if (fallida) return false;
    if (!apunte) return true;
    const std::unique_ptr<TfCONTIANA> dialogo =
        AnaliticaProponer(P, *apunte, Ejercicio, NumeroAsientoOrigen, NumeroApunteOrigen, TipoRepartoAnalitica, false);
    if (!dialogo) return true;
    const QList<AnaliticaReparto> filas = AnaliticaFilas(*dialogo, false);
    if (filas.isEmpty()) return true;

    const TDateTime fecha = apunte->FieldByName(QStringLiteral("Fecha"))->AsDateTime();
    const int diario = int(RealCampoSiExiste(Parametros, QStringLiteral("NumeroDiarioAnalitica")));
    const bool delDebe = contabilidad::RealCampo(apunte.get(), "ImporteDebe") != 0;
    const QString tipoDestino = AnaliticaParametro(Parametros, "TipoDestinoAnalitica");
    // AgregarApunte splits its Destino argument at the comma into the columns Destino and
    // Destino2. With "Procedencia", an item with Destino "OB1" and Destino2 "F2" passes "OB1,F2";
    // with another setting the account code takes the place of "OB1".
    QString destino = tipoDestino == QLatin1String("Procedencia") ? contabilidad::TextoCampo(apunte.get(), "Destino") : contabilidad::TextoCampo(apunte.get(), "CodigoCuenta");
    if (!contabilidad::TextoCampo(apunte.get(), "Destino2").isEmpty()) destino += u',' + contabilidad::TextoCampo(apunte.get(), "Destino2");
    const QString reflejaDefecto = AnaliticaParametro(Parametros, "CodigoCuentaRefleja");
    const int concepto = apunte->FieldByName(QStringLiteral("CodigoConcepto"))->AsInteger();
    const QString descripcion = contabilidad::TextoCampo(apunte.get(), "Descripcion");
    const QString documento = contabilidad::TextoCampo(apunte.get(), "NumeroDocumento");
    const QString observaciones = contabilidad::TextoCampo(apunte.get(), "Observaciones");

    // The header, its items and the link from the distributed item: all or nothing.
    UnidadTrabajoServicio unidad;
    // The header goes in before its items because they need its number. AgregarAsiento may move
    // past the proposed number when it is already taken, so the returned one is used from here on;
    // 0 means that no header was written.
    const int numero = AgregarAsiento(Ejercicio, SiguienteAsientoDisponibleAnalitica(Ejercicio), fecha, diario, QStringLiteral("Normal"));
    bool correcto = numero != 0;
    for (const AnaliticaReparto &f : filas) {
        if (!correcto) break;
        // A "Directo" share of a debit item goes to the debit, and so does a share of another type
        // of a credit item; the other two combinations go to the credit.
        const bool alDebe = (f.Tipo == QLatin1String("Directo")) == delDebe;
        const QString refleja = f.Refleja.isEmpty() ? reflejaDefecto : f.Refleja;
        // For a debit item of 100 with a "Directo" row of 60 on account A reflected on R, this
        // posts A with debit 60 and counterpart R. The next call posts R with credit 60 and
        // counterpart A, which keeps the entry balanced.
        correcto = AgregarApunte(Ejercicio, numero, 0, fecha, diario, QStringLiteral("Normal"), f.Cuenta, concepto, descripcion,
                                 documento, refleja, alDebe ? f.Importe : 0, alDebe ? 0 : f.Importe, destino, observaciones, 0)
                   != 0;
        // Without a reflecting account in the row or in the parameters, the share is posted alone.
        if (correcto && !refleja.isEmpty())
            correcto = AgregarApunte(Ejercicio, numero, 0, fecha, diario, QStringLiteral("Normal"), refleja, concepto, descripcion,
                                     documento, f.Cuenta, alDebe ? 0 : f.Importe, alDebe ? f.Importe : 0, destino, observaciones, 0)
                       != 0;
    }
    // "Por Defecto" leaves the link on the original item: entry 900012 is stored in its Destino as
    // "Asiento:900012". EliminarAsientoAnaliticaAsociado finds the analytic entry by that text, so
    // both must keep the same prefix.
    if (correcto && tipoDestino == QLatin1String("Por Defecto")) {
        bool fallo = false;
        contabilidad::Sql(QStringLiteral("UPDATE ") + P + QStringLiteral("APUNTE ") + QStringLiteral("  SET Destino = ")
                              + Literal(QStringLiteral("Asiento:") + QString::number(numero))
                              + AnaliticaClaveApunte(Ejercicio, NumeroAsientoOrigen, NumeroApunteOrigen),
                          QString(), fallo);
        correcto = !fallo;
    }
    // AgregarApunte still returns the item's number when its balance could not be posted and
    // reports that through ErrorEnTransaccion, so the flag is looked at before closing a unit
    // opened here. In a caller's unit the flag stays for the caller.
    if (correcto && unidad.Propia() && ErrorEnTransaccion) correcto = false;
    if (!correcto) {
        unidad.Deshacer();
        return false;
    }
    if (!unidad.Terminar(true)) return false;
    // The rows were written by SQL statements and not through the table component, so an open
    // table is refreshed to show them.
    if (Apunte->Active()) TModuloDatos::RefrescarTabla(Apunte);
    return true;
}

// Splits the item within its own entry. For a debit of 100 shared as 60 on C1 and 40 on C2, the
// item becomes debit 60 with Destino C1, and a new item takes debit 40 with Destino C2. The
// statements bypass AgregarApunte and post no balance: the account's total stays the same while
// the shares add up to the original amount.
bool TMDContabilidad::ActualizarContabilidadAnaliticaCC(int Ejercicio, int NumeroAsientoOrigen, int NumeroApunteOrigen,
                                                        const QString &TipoRepartoAnalitica)
{
    if ((Ejercicio == 0 && NumeroAsientoOrigen == 0) || !AbrirEIniciarTabla(Apunte)) return true;
    const QString P = PrefijoTablasContables();
    bool fallida = false;
    const std::unique_ptr<TKRMQuery> apunte = AnaliticaLeerApunte(P, Ejercicio, NumeroAsientoOrigen, NumeroApunteOrigen, fallida);
    if (fallida) return false;
    if (!apunte) return true;
    const std::unique_ptr<TfCONTIANA> dialogo =
        AnaliticaProponer(P, *apunte, Ejercicio, NumeroAsientoOrigen, NumeroApunteOrigen, TipoRepartoAnalitica, true);
    if (!dialogo) return true;
    const QList<AnaliticaReparto> filas = AnaliticaFilas(*dialogo, true);
    if (filas.isEmpty()) return true;

    const bool delDebe = contabilidad::RealCampo(apunte.get(), "ImporteDebe") != 0;
    const auto importe = [](double v) { return Literal(Variant(RedondearDecimales(DecimalesMonedaBase, v))); };
    const QString clave = AnaliticaClaveApunte(Ejercicio, NumeroAsientoOrigen, NumeroApunteOrigen);

    // The item's split: its first share and the new items, all or nothing.
    UnidadTrabajoServicio unidad;
    bool fallo = false;
    const AnaliticaReparto &primera = filas.first();
    // A first share of practically nothing leaves no reason to keep the original item, so it is
    // deleted; the remaining shares are still inserted from the copy read before.
    if (std::abs(primera.Importe) <= 0.00001)
        contabilidad::Sql(QStringLiteral("DELETE FROM ") + P + QStringLiteral("APUNTE ") + clave, QStringLiteral("Silenciosa"), fallo);
    else
        contabilidad::Sql(QStringLiteral("UPDATE ") + P + QStringLiteral("APUNTE SET Destino = ") + Literal(primera.Cuenta)
                              + QStringLiteral(", ImporteDebe = ") + importe(delDebe ? primera.Importe : 0)
                              + QStringLiteral(", ImporteHaber = ") + importe(delDebe ? 0 : primera.Importe) + clave,
                          QStringLiteral("Silenciosa"), fallo);
    for (qsizetype i = 1; i < filas.size() && !fallo; ++i) {
        const AnaliticaReparto &f = filas[i];
        if (std::abs(f.Importe) <= 0.00001) continue;
        // The highest number is asked again for each new item, so it takes in the one just
        // inserted. If the delete left the entry without items, the text read gives 0 and the next
        // number is 1.
        const int siguiente = contabilidad::Valor(QStringLiteral("SELECT MAX(NumeroApunte) FROM ") + P + QStringLiteral("APUNTE WHERE Ejercicio = ")
                                                  + Literal(Variant(Ejercicio)) + QStringLiteral(" AND NumeroAsiento = ")
                                                  + Literal(Variant(NumeroAsientoOrigen)))
                                  .toInt()
                              + 1;
        const TKRMQuery *a = apunte.get();
        // Of the columns listed, all but NumeroApunte, the amounts and Destino repeat the item as
        // it was read before the split, so the account stays the same and Destino tells the shares
        // apart.
        contabilidad::Sql(
            QStringLiteral("INSERT INTO ") + P
                + QStringLiteral("APUNTE (Ejercicio, NumeroAsiento, NumeroApunte, Fecha, NumeroDiario, Tipo, NumeroDocumento, "
                                 "CodigoContrapartida, Descripcion, CodigoCuenta, CodigoConcepto, ImporteDebe, ImporteHaber, Destino, "
                                 "Destino2, Observaciones) VALUES (")
                + QStringList{Literal(Variant(Ejercicio)), Literal(Variant(NumeroAsientoOrigen)), Literal(Variant(siguiente)),
                              Literal(Variant::fromDateTime(a->FieldByName(QStringLiteral("Fecha"))->AsDateTime())),
                              Literal(Variant(int(a->FieldByName(QStringLiteral("NumeroDiario"))->AsInteger()))),
                              Literal(contabilidad::TextoCampo(a, "Tipo")), Literal(contabilidad::TextoCampo(a, "NumeroDocumento")), Literal(contabilidad::TextoCampo(a, "CodigoContrapartida")),
                              Literal(contabilidad::TextoCampo(a, "Descripcion")), Literal(contabilidad::TextoCampo(a, "CodigoCuenta")),
                              Literal(Variant(int(a->FieldByName(QStringLiteral("CodigoConcepto"))->AsInteger()))),
                              importe(delDebe ? f.Importe : 0), importe(delDebe ? 0 : f.Importe), Literal(f.Cuenta),
                              Literal(contabilidad::TextoCampo(a, "Destino2")), Literal(contabilidad::TextoCampo(a, "Observaciones"))}
                      .join(QStringLiteral(", "))
                + u')',
            QStringLiteral("Silenciosa"), fallo);
    }
    if (fallo) {
        unidad.Deshacer();
        return false;
    }
    if (!unidad.Terminar(true)) return false;
    if (Apunte->Active()) TModuloDatos::RefrescarTabla(Apunte);
    return true;
}

// Deletes the analytic entry linked from an item and takes its amounts back out of the balances.
// The link is read from the item's Destino, so the call has to come while the item still exists.
// True also covers an item without a link.
bool TMDContabilidad::EliminarAsientoAnaliticaAsociado(int Ejercicio, int NumeroAsiento, int NumeroApunte)
{
    TModuloDatos::RefrescarTabla(Parametros);
    if (AnaliticaParametro(Parametros, "ContabilidadAnalitica") != QLatin1String("SI") || !AbrirEIniciarTabla(Asiento)
        || !AbrirEIniciarTabla(Apunte))
        return true;
    const QString P = PrefijoTablasContables();
    const QString respuesta = contabilidad::Sql(QStringLiteral("SELECT Destino FROM ") + P + QStringLiteral("APUNTE ")
                                                    + AnaliticaClaveApunte(Ejercicio, NumeroAsiento, NumeroApunte),
                                                QStringLiteral("Silenciosa"));
    if (EsError(respuesta) || respuesta.isEmpty()) return true;
    const QString destino = contabilidad::PrimerValor(respuesta);
    // Destino also holds ordinary destinations, such as those written by the cost-centre split;
    // without the prefix there is no analytic entry to delete.
    if (!destino.startsWith(QLatin1String("Asiento:"))) return true;
    bool ok = false;
    // "Asiento:900012" gives 900012, the text between the first colon and the next. Text that is
    // not a number is taken as no link.
    const int analitica = destino.section(u':', 1, 1).trimmed().toInt(&ok);
    if (!ok) return true;

    struct Item
    {
        int numero;
        QString cuenta;
        TDateTime fecha;
        double debe, haber;
    };
    // The items are read in full and the query is closed before deleting, since the balances need
    // the account, date and amounts of rows that will be gone.
    QList<Item> items;
    {
        TKRMQuery q(nullptr);
        q.SetSQLText(QStringLiteral("SELECT NumeroApunte, CodigoCuenta, Fecha, ImporteDebe, ImporteHaber FROM ") + P
                     + QStringLiteral("APUNTE WHERE Ejercicio = ") + Literal(Variant(Ejercicio)) + QStringLiteral(" AND NumeroAsiento = ")
                     + Literal(Variant(analitica)) + QStringLiteral(" ORDER BY NumeroApunte"));
        if (!TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open"))) return false;
        for (q.First(); !q.Eof(); q.Next())
            items.append({q.FieldByName(QStringLiteral("NumeroApunte"))->AsInteger(), contabilidad::TextoCampo(&q, "CodigoCuenta"),
                          q.FieldByName(QStringLiteral("Fecha"))->AsDateTime(), contabilidad::RealCampo(&q, "ImporteDebe"), contabilidad::RealCampo(&q, "ImporteHaber")});
    }
    bool resultado = true;
    for (const Item &i : items) {
        bool fallo = false;
        contabilidad::Sql(QStringLiteral("DELETE FROM ") + P + QStringLiteral("APUNTE") + AnaliticaClaveApunte(Ejercicio, analitica, i.numero),
                          QStringLiteral("Silenciosa"), fallo);
        if (fallo) {
            MensajeSegunSilencio(QStringLiteral("¡No se ha podido eliminar el Apunte de Analítica: %1/%2/%3!")
                                     .arg(Ejercicio)
                                     .arg(analitica)
                                     .arg(i.numero));
            return false;
        }
        // Posting the negated amounts cancels the original posting: an item with debit 60 adds -60
        // to the same month and the same accounts.
        resultado = ActualizaSaldoCuenta(i.cuenta, i.fecha, -i.debe, -i.haber);
    }
    // Headers are keyed by Numero and not by NumeroAsiento, so the item clause cannot be reused
    // here.
    const QString clave = QStringLiteral(" WHERE Ejercicio = ") + Literal(Variant(Ejercicio)) + QStringLiteral(" AND Numero = ")
                          + Literal(Variant(analitica));
    if (contabilidad::Valor(QStringLiteral("SELECT Numero FROM ") + P + QStringLiteral("ASIENTO") + clave).isEmpty()) return false;
    bool fallo = false;
    contabilidad::Sql(QStringLiteral("DELETE FROM ") + P + QStringLiteral("ASIENTO") + clave, QStringLiteral("Silenciosa"), fallo);
    if (fallo) {
        MensajeSegunSilencio(QStringLiteral("¡No se ha podido eliminar el Asiento de Analítica: %1/%2!").arg(Ejercicio).arg(analitica));
        return false;
    }
    return resultado;
}

void TMDContabilidad::VerAsientodeAnalitica(int Ejercicio, int NumeroAsiento)
{
    if (!AbrirEIniciarTabla(Apunte)) return;
    // The inner join with CUENTA supplies the account title, so an item whose account has no row
    // there is not listed.
    MostrarDetalleSentencia(QStringLiteral("Detalle del asiento de Analítica : %1/%2").arg(Ejercicio).arg(NumeroAsiento),
                            {{"Apunte", "NumeroApunte", 43},
                             {"Descripción", "Descripcion", 110},
                             {"Cuenta", "CodigoCuenta", 67},
                             {"Título", "Titulo", 180},
                             {"Debe", "ImporteDebe", 68},
                             {"Haber", "ImporteHaber", 68}},
                            QStringLiteral("SELECT T1.NumeroApunte, T1.Descripcion, T1.CodigoCuenta, T2.Titulo, T1.ImporteDebe, "
                                           "T1.ImporteHaber FROM APUNTE T1 JOIN CUENTA T2 ON T1.CodigoCuenta = T2.Codigo ")
                                + QStringLiteral("WHERE T1.Ejercicio = ") + Literal(Variant(Ejercicio))
                                + QStringLiteral("  AND T1.NumeroAsiento = ") + Literal(Variant(NumeroAsiento)));
}
