// TfCCOMFAC3: the writing of the run's invoice. Phase one goes through Temporal in key order:
// the invoice row gathers what the book row (RECIBIDA) and the invoice header (FACTURAC) take of
// the supplier and the run, the receipt row adds the receipt's and the supplier's data, the line
// rows of a receipt mark its lines with the invoice in one statement. Phase two computes the
// totals, writes the numbered book row and the invoice header, each whole in one insert, has the
// due dates computed and writes the Intrastat items. Everything runs in one unit of work: any
// failed write warns, undoes the whole run and answers false. Numbers taken by another
// workstation are drawn again on a duplicate key, a bounded number of times; a line that
// another workstation invoiced since the run read it is not marked twice: the invoice is undone.
#include "purchasing/CCOMFAC3.h"

#include "accounting/Contmodu.h"
#include "purchasing/CCommodu.h"
#include "purchasing/CcomConsultaRepetida.h"
#include "purchasing/CcomGrabarFila.h"
#include "genew/nucleo/GeneinicUnidadTrabajo.h"
#include "warehouse/AlmamoduSQL.h"

#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiEsperaEscritura.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatFloat.h"

#include <QPointer>
#include <QStringList>

#include <memory>

namespace {

const QString kNoActualizada = QStringLiteral("¡No ha sido posible actualizar la factura!. Motivo: ");

bool FacturasClaveDuplicada(const std::exception &e)
{
    const QString m = ExceptionMessage(e);
    return m.toUpper().contains(QLatin1String("PRIMARY KEY")) || m.contains(QLatin1String("Key violation"));
}

QString FacturasNoGrabada(const QString &NumeroFactura)
{
    return QStringLiteral("¡ La factura ") + NumeroFactura + QStringLiteral(" no ha podido ser grabada !");
}

// A field of one of the invoice's tables by its name: looked for in the table once, and again
// only when that field is gone or no longer the table's (the table opened again).
TField *FacturasCampo(TKRMTable *Tabla, const QString &Campo)
{
    static QHash<std::pair<const TKRMTable *, QString>, QPointer<TField>> campos;
    QPointer<TField> &campo = campos[{Tabla, Campo}];
    if (!campo || campo->DataSet() != Tabla) campo = Tabla->FieldByName(Campo);
    return campo;
}

void FacturasAsignar(TKRMTable *Tabla, const char *Campo, const Variant &Valor)
{
    Tabla->FieldByName(QString::fromLatin1(Campo))->SetValue(Valor);
}

void FacturasAsignar(compras::FilaNueva &Fila, TKRMTable *Tabla, const char *Campo, const Variant &Valor)
{
    Fila.insert(FacturasCampo(Tabla, QString::fromLatin1(Campo)), Valor);
}

// A column of a row to be written, converted as its field converts it.
Variant FacturasLeido(const compras::FilaNueva &Fila, TKRMTable *Tabla, const QString &Campo)
{
    return compras::ValorFila(Fila, FacturasCampo(Tabla, Campo));
}

// Appends a row filled by `Llenar` and posts it; on a duplicate key `Numerar` draws a new
// number and the row is posted again, at most `Intentos` times. False when the tries ran out;
// any other error is raised.
template <typename Llenar, typename Numerar>
bool FacturasGrabarNumerado(TKRMTable *Tabla, int Intentos, Llenar llenar, Numerar numerar)
{
    for (int intento = 0; intento < Intentos; ++intento) {
        Tabla->Append();
        try {
            llenar();
            numerar();
            Tabla->Post();
            return true;
        } catch (const std::exception &e) {
            Tabla->Cancel();
            if (!FacturasClaveDuplicada(e)) throw;
        }
    }
    return false;
}

QString FacturasTexto(const TKRMQuery &q, const char *Campo)
{
    return q.FieldByName(QString::fromLatin1(Campo))->AsString().trimmed();
}

double FacturasNumero(const TKRMQuery &q, const char *Campo)
{
    return q.FieldByName(QString::fromLatin1(Campo))->AsFloat();
}

// Whether the general parameters row on the server may differ from the row ParamGenerales
// holds: every stored column of the held row is read in one statement, by the row's key, and
// compared with the held field at the same place.
bool FacturasParametrosGeneralesCambiados(std::unique_ptr<compras::ConsultaRepetida> &Lectura, QString &Sentencia)
{
    TKRMTable *parametros = ModuloDatos->ParamGenerales;
    if (!parametros || !parametros->Active() || parametros->State() != TDataSetState::dsBrowse || parametros->IsEmpty())
        return true;
    const TField *registro = parametros->FindField(QStringLiteral("IdRegistro"));
    if (!registro || registro->IsNull()) return true;
    QList<const TField *> tenidos;
    for (const TField *f : parametros->Fields())
        if (f->FieldKind() == TFieldKind::fkData) tenidos << f;
    // One statement for the row's columns, kept while they stay the same.
    const QString sentencia = QStringLiteral("SELECT ") + parametros->ListaCampos() + QStringLiteral(" FROM ") + parametros->TableName()
                              + QStringLiteral(" WHERE IdRegistro = :IdRegistro");
    if (!Lectura || sentencia != Sentencia) {
        Lectura = std::make_unique<compras::ConsultaRepetida>(sentencia);
        Sentencia = sentencia;
    }
    const compras::LecturaRepetida leidos(*Lectura, {{QStringLiteral("IdRegistro"), Variant(registro->AsInteger())}});
    if (!leidos || leidos->Eof()) return true;
    const QList<TField *> &columnas = leidos->Fields();
    if (columnas.size() != tenidos.size()) return true;
    for (int i = 0; i < tenidos.size(); ++i)
        if (!(tenidos[i]->Value() == columnas[i]->Value())) return true;
    return false;
}

} // namespace

bool TfCCOMFAC3::AbrirTablasEmpresaContable()
{
    if (EmpresaContable == CodigoEmpresaActual) return true;
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.AsignarDatabaseNameAlternativo"));
    // Books that cannot be opened stop the run before anything is written.
    if (const QString libros = fGENEINIC->ComprobarEmpresaContable(EmpresaContable); !libros.isEmpty()) {
        MensajeSegunSilencio(libros);
        return false;
    }
    for (TKRMTable *t : {Recibida, Intrastat, Mercancia}) {
        t->Close();
        fGENEINIC->AsignarDatabaseNameAlternativo(t, EmpresaContable);
        if (!fGENEINIC->AperturaTablaOK(t)) return false;
    }
    return true;
}

bool TfCCOMFAC3::ActualizarFacturas()
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.DecimalesMoneda"));
    if (!MDContabilidad) throw ENoDisponible(QStringLiteral("TMDContabilidad.SiguienteDocumentoCompras"));
    if (!MDCompras) throw ENoDisponible(QStringLiteral("TMDCompras.CalcularVencimientosFactura"));
    // What another workstation changed in the general parameters the run reads rules this
    // invoice: their row is read again when one of them changed.
    if (FacturasParametrosGeneralesCambiados(m_parametrosGenerales, m_sentenciaParametrosGenerales)) TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales, QStringLiteral("Registro"));
    // 0.
    if (!AbrirTablasEmpresaContable()) return false;
    for (TKRMTable *t : {FacturaC, Recibida, Intrastat})
        if (!t->Active() && !AbrirEIniciarTabla(t)) return false;

    // A unit that waited for another workstation's write lock is undone and the invoice
    // written again whole, while the run's wait lasts.
    EsperaEscritura espera(1);
    for (;;) {
        bool esperar = false;
        const bool escrita = EscribirFactura(esperar);
        if (!esperar) return escrita;
        if (espera.OtraVez()) continue;
        MensajeSegunSilencio(kNoActualizada + espera.Motivo());
        return false;
    }
}

bool TfCCOMFAC3::EscribirFactura(bool &Esperar)
{
    Esperar = false;
    const bool propiaPosible = !TransaccionEnCurso && !ErrorEnTransaccion && fGENEINIC
                               && !(fGENEINIC->Database && fGENEINIC->Database->InTransaction());
    UnidadTrabajoServicio unidad;
    // An own unit that cannot begin waited for another workstation's write lock.
    if (propiaPosible && !unidad.Propia()) {
        Esperar = true;
        return false;
    }
    bool correcto = false;
    // What this unit of work reads is forgotten with it.
    struct Olvidar
    {
        LeidoEnUnidad &leido;
        ~Olvidar() { leido.Olvidar(); }
    } olvidar{m_leido};
    m_leido.Olvidar();
    try {
        // 1. Phase one, in key order: invoice row, receipt rows, line rows.
        correcto = true;
        RestringirTemporal();
        Temporal->SetFiltered(false);
        // The rows walked, for the totals of phase two.
        QList<FilaTemporal> filas;
        QStringList facturas;
        QList<int> proveedores;
        // The line rows of one receipt and invoice are marked together when the next row is
        // of another receipt or invoice, or the rows end.
        struct
        {
            int registro = 0, proveedor = 0;
            QString numero;
            QList<int> lineas;
        } pendientes;
        const auto marcarPendientes = [&]() {
            if (pendientes.lineas.isEmpty()) return true;
            const bool marcadas = MarcarLineas(pendientes.registro, pendientes.lineas, pendientes.numero, pendientes.proveedor);
            pendientes.lineas.clear();
            return marcadas;
        };
        for (Temporal->First(); correcto && !Temporal->Eof(); Temporal->Next()) {
            const QString numero = Temporal->FieldByName(QStringLiteral("NumeroFactura"))->AsString();
            const int proveedor = Temporal->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger();
            const int registro = Temporal->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger();
            const int linea = Temporal->FieldByName(QStringLiteral("Linea"))->AsInteger();
            filas.append({numero, proveedor, registro, linea});
            if (registro == 0 || linea == 0 || registro != pendientes.registro || numero != pendientes.numero
                || proveedor != pendientes.proveedor)
                correcto = marcarPendientes();
            if (!correcto) break;
            if (registro == 0) {
                correcto = GrabarCabecera(numero, proveedor);
                facturas << numero;
                proveedores << proveedor;
            } else if (linea == 0) {
                correcto = DatosEntradaEnFactura(registro, numero, proveedor);
            } else {
                pendientes.registro = registro;
                pendientes.numero = numero;
                pendientes.proveedor = proveedor;
                pendientes.lineas << linea;
            }
            // The walk ends on the last row of the range read, without asking the server past it.
            if (Temporal->EnUltimaFilaLeida()) break;
        }
        if (correcto) correcto = marcarPendientes();
        // 2. Phase two, for each invoice stored. The rows of an invoice's range are the run's
        // rows when they all carry its number; otherwise Temporal is walked over that range.
        const auto filasFactura = [&](const QString &NumeroFactura) {
            for (const FilaTemporal &f : filas)
                if (f.NumeroFactura != NumeroFactura) return FilasTemporal(NumeroFactura);
            return filas;
        };
        for (qsizetype i = 0; correcto && i < facturas.size(); ++i)
            correcto = TotalesYLibro(proveedores[i], facturas[i], filas, filasFactura);
    } catch (const EAbort &) {
        correcto = false;
    } catch (const std::exception &e) {
        Esperar = unidad.Propia() && EsEsperaBloqueoEscritura(e);
        if (!Esperar) MensajeSegunSilencio(kNoActualizada + ExceptionMessage(e));
        correcto = false;
    }
    if (!correcto) {
        // A unit of work of the caller is marked failed; an own one is undone here.
        if (!unidad.Terminar(false) && TransaccionEnCurso) ErrorEnTransaccion = true;
        for (TKRMTable *t : {FacturaC, Recibida, Intrastat}) TModuloDatos::RefrescarTabla(t);
        return false;
    }
    return unidad.Terminar(true);
}

bool TfCCOMFAC3::MarcarLineas(int NumeroRegistro, const QList<int> &Lineas, const QString &NumeroFactura, int CodigoProveedor)
{
    // Only lines still without invoice are marked: another workstation may have invoiced one
    // since the run read it, and a line stands in one invoice only.
    QStringList numeros;
    for (const int linea : Lineas) numeros << QString::number(linea);
    const QString donde = QStringLiteral(" WHERE NumeroRegistro = ") + QString::number(NumeroRegistro) + QStringLiteral(" AND Linea IN (")
        + numeros.join(u',') + u')';
    // The invoice number, typed by the user, and the keys are bound.
    TKRMQuery marca(nullptr);
    marca.SetSQLText(QStringLiteral("UPDATE LENTRADA SET CodigoProveedor = :CodigoProveedor, NumeroFactura = :NumeroFactura")
                     + QStringLiteral(" WHERE NumeroRegistro = :NumeroRegistro AND Linea IN (") + numeros.join(u',')
                     + QStringLiteral(") AND ISNULL(NumeroFactura, '') = ''"));
    marca.Parameters().SetValue(QStringLiteral("CodigoProveedor"), Variant(CodigoProveedor));
    marca.Parameters().SetValue(QStringLiteral("NumeroFactura"), Variant(NumeroFactura));
    marca.Parameters().SetValue(QStringLiteral("NumeroRegistro"), Variant(NumeroRegistro));
    // Another workstation's lock on the lines is the run's to wait for; any other failure is told here.
    bool marcada = false;
    if (!marca.Connection() && fGENEINIC && fGENEINIC->Database) marca.SetConnection(fGENEINIC->Database);
    try {
        marca.ExecSQL();
        marcada = true;
    } catch (const std::exception &e) {
        if (EsEsperaBloqueoEscritura(e)) throw;
    }
    if (!marcada) {
        MensajeSegunSilencio(QStringLiteral("¡La entrada ") + QString::number(NumeroRegistro)
                             + QStringLiteral(" no ha podido ser marcada con la factura ") + NumeroFactura + QStringLiteral("!. "));
        return false;
    }
    if (marca.RowsAffected() == Lineas.size()) return true;
    // The first line that another invoice holds, or that is gone, is the one reported.
    QList<int> marcadas;
    const almacen::Respuesta propias = almacen::Ejecutar(
        QStringLiteral("SELECT Linea FROM LENTRADA") + donde
            + QStringLiteral(" AND CodigoProveedor = :CodigoProveedor AND NumeroFactura = :NumeroFactura"),
        QHash<QString, Variant>{{QStringLiteral("CodigoProveedor"), Variant(CodigoProveedor)},
                                {QStringLiteral("NumeroFactura"), Variant(NumeroFactura)}});
    if (!almacen::EsFallo(propias))
        for (const QString &fila : almacen::Lineas(propias.texto)) marcadas << fila.trimmed().toInt();
    int linea = Lineas.value(0);
    for (const int l : Lineas)
        if (!marcadas.contains(l)) {
            linea = l;
            break;
        }
    MensajeSegunSilencio(QStringLiteral("¡La línea ") + QString::number(linea) + QStringLiteral(" de la entrada ")
                         + QString::number(NumeroRegistro) + QStringLiteral(" ya ha sido facturada en otro puesto!. La factura ")
                         + NumeroFactura + QStringLiteral(" no ha sido grabada."));
    return false;
}

bool TfCCOMFAC3::GrabarCabecera(const QString &NumeroFactura, int CodigoProveedor)
{
    // 1.1 The book row, with the supplier's account.
    const QString proveedor = QString::number(CodigoProveedor);
    const QString fila =
        almacen::Ejecutar(QStringLiteral("SELECT CuentaContable, RgoFinancSBaseMasIVA FROM PROVEEDR WHERE Codigo = ") + proveedor,
                          QStringLiteral("Silenciosa"))
            .PrimeraFila();
    const QString cuenta = ObtenerElemento(0, fila, QStringLiteral("|")).trimmed();
    m_leido.Proveedores.insert(CodigoProveedor, {cuenta, ObtenerElemento(1, fila, QStringLiteral("|")).trimmed()});
    if (cuenta.isEmpty())
        MensajeSegunSilencio(QStringLiteral("¡El proveedor ") + proveedor + QStringLiteral(" no tiene cuenta contable asignada!. ")
                             + QStringLiteral("Recuerde hacerlo antes de realizar el enlace contable."));
    // 1.2 Cash-basis VAT: the accounting parameters' regime and the account's switch, read in
    // one statement as the server holds them (the parameters row read again in place when that
    // statement cannot be run).
    QString ivaCaja = QStringLiteral("NO");
    if (Origen == QLatin1String("Nacional")) {
        const almacen::Respuesta caja = almacen::Ejecutar(
            QStringLiteral("SELECT (SELECT TOP 1 RegimenIva FROM ") + MDContabilidad->Parametros->TableName()
                + QStringLiteral("), (SELECT HaceIvaCaja FROM CUENTA WHERE Codigo = :Cuenta)"),
            QHash<QString, Variant>{{QStringLiteral("Cuenta"), Variant(cuenta)}});
        QString regimen, haceIvaCaja;
        if (!almacen::EsFallo(caja)) {
            const QString leida = caja.PrimeraFila();
            regimen = ObtenerElemento(0, leida, QStringLiteral("|"));
            haceIvaCaja = ObtenerElemento(1, leida, QStringLiteral("|"));
        } else {
            TModuloDatos::RefrescarTabla(MDContabilidad->Parametros, QStringLiteral("Registro"));
            regimen = TextoCampoSiExiste(MDContabilidad->Parametros, QStringLiteral("RegimenIva"));
            haceIvaCaja = almacen::PrimerValor(QStringLiteral("SELECT HaceIvaCaja FROM CUENTA WHERE Codigo = ") + almacen::Literal(cuenta));
        }
        if (regimen.trimmed() == QLatin1String("Iva de Caja") || haceIvaCaja.trimmed() == QLatin1String("SI"))
            ivaCaja = QStringLiteral("SI");
    }
    // 1.3 The imputation taken from the account.
    if (OrigenImputacion == QLatin1String("S/Cuenta")) {
        OrigenImputacion =
            almacen::PrimerValor(QStringLiteral("SELECT TipoFuncion FROM CUENTA WHERE Codigo = ") + almacen::Literal(cuenta)).trimmed();
        if (OrigenImputacion != QLatin1String("Compra") && OrigenImputacion != QLatin1String("Inversion")
            && OrigenImputacion != QLatin1String("Gasto") && OrigenImputacion != QLatin1String("Gasto No Deducible"))
            OrigenImputacion = QStringLiteral("Compra");
    }
    const QString anticipo = Anticipo ? QStringLiteral("SI") : QStringLiteral("NO");
    // A book row in another company's books belongs to the run's unit of work.
    if (fGENEINIC)
        fGENEINIC->AnotarEscrituraOtraEmpresa(EmpresaContable, QStringLiteral("RECIBIDA"),
                                              {QStringLiteral("Ejercicio"), QStringLiteral("NumeroDocumento")},
                                              QStringLiteral("Ejercicio = ") + QString::number(ElEjercicio)
                                                  + QStringLiteral(" AND NumeroFactura = ") + almacen::Literal(NumeroFactura));
    // 1.4 The book row and the invoice header are written whole with the totals, each in one
    // insert: what they take now is kept until then, with the receipts' data.
    CabeceraPendiente pendiente;
    pendiente.Libro = {{"Ejercicio", Variant(ElEjercicio)},       {"Fecha", Variant::fromDateTime(FechaFactura)},
                       {"CodigoCuenta", Variant(cuenta)},         {"NumeroFactura", Variant(NumeroFactura)},
                       {"Origen", Variant(Origen)},               {"IvaCaja", Variant(ivaCaja)},
                       {"Anticipo", Variant(anticipo)}};
    pendiente.Valores = {{"NumeroFactura", Variant(NumeroFactura)},
                         {"CodigoProveedor", Variant(CodigoProveedor)},
                         {"Ejercicio", Variant(ElEjercicio)},
                         {"ImporteBruto", Variant(0.0)},
                         {"OrigenImputacion", Variant(OrigenImputacion)},
                         {"EmpresaContable", Variant(EmpresaContable)},
                         {"Anticipo", Variant(anticipo)}};
    m_leido.Cabeceras.insert({CodigoProveedor, NumeroFactura}, pendiente);
    return true;
}

bool TfCCOMFAC3::DatosEntradaEnFactura(int NumeroRegistro, const QString &NumeroFactura, int CodigoProveedor)
{
    const compras::LecturaRepetida e(*m_datosEntrada, {{QStringLiteral("NumeroRegistro"), Variant(NumeroRegistro)}});
    if (!e || e->Eof()) return true;
    m_leido.Entradas.insert(NumeroRegistro, LeerDatosEntrada(*e));
    // An invoice written in this unit takes the data with its totals, in one post; any other
    // invoice is edited now.
    const auto pendiente = m_leido.Cabeceras.find({CodigoProveedor, NumeroFactura});
    const bool conTotales = pendiente != m_leido.Cabeceras.end();
    if (!conTotales) {
        if (!FacturaC->FindKey({Variant(CodigoProveedor), Variant(NumeroFactura)})) return true;
        FacturaC->Edit();
    }
    try {
        const int moneda = e->FieldByName(QStringLiteral("CodigoMoneda"))->AsInteger();
        const auto numero = [&](const char *c) { return FacturasNumero(*e, c); };
        QList<std::pair<const char *, Variant>> valores;
        valores.append({"Fecha", Variant::fromDateTime(FechaFactura)});
        valores.append({"CodigoFPago", Variant(int(numero("CodigoFPago")))});
        valores.append({"CodigoMoneda", Variant(moneda)});
        for (const char *c : {"Cambio", "DtoPPago", "RgoFinanciacion", "DtoComercial", "DtoEspecial", "PorcentajeIVAPortes",
                              "PorcentajeRgoPortes"})
            valores.append({c, Variant(numero(c))});
        // An invoice taking its totals gets its packaging and carriage summed there, over all
        // its receipts.
        if (!conTotales) {
            const int decimales = ModuloDatos->DecimalesMoneda(moneda);
            const auto sumado = [&](const char *c) {
                return Variant(RedondearDecimales(decimales, FacturaC->FieldByName(QString::fromLatin1(c))->AsFloat() + numero(c)));
            };
            valores.append({"ImporteEmbalaje", sumado("ImporteEmbalaje")});
            if (FacturasTexto(*e, "TipoPortes") == QLatin1String("En Factura"))
                valores.append({"ImportePortes", sumado("ImportePortes")});
        }
        valores.append({"Origen", Variant(Origen)});
        for (const char *c : {"Nombre", "RazonSocial", "Direccion", "CodigoPostal", "Poblacion", "Provincia", "Pais", "CIF",
                              "CodigoEntidad", "CodigoSucursal", "DigitosControl", "NumeroCuenta", "CodigoSWIFT", "CodigoIBAN"})
            valores.append({c, Variant(FacturasTexto(*e, c))});
        valores.append({"Contabilizada", Variant(QStringLiteral("NO"))});
        if (conTotales) {
            pendiente->Valores += valores;
            return true;
        }
        for (const auto &[campo, valor] : valores) FacturasAsignar(FacturaC, campo, valor);
        FacturaC->Post();
    } catch (const std::exception &ex) {
        FacturaC->Cancel();
        MensajeSegunSilencio(kNoActualizada + ExceptionMessage(ex));
        return false;
    }
    return true;
}

bool TfCCOMFAC3::TotalesYLibro(int CodigoProveedor, const QString &NumeroFactura, const QList<FilaTemporal> &Filas,
                               const std::function<QList<FilaTemporal>(const QString &)> &FilasFactura)
{
    const auto pendiente = m_leido.Cabeceras.constFind({CodigoProveedor, NumeroFactura});
    if (pendiente == m_leido.Cabeceras.cend()) {
        MensajeSegunSilencio(FacturasNoGrabada(NumeroFactura));
        return false;
    }
    // 2.1 The totals on the invoice.
    if (!CalcularTotalesFactura(Filas, FilasFactura)) return false;
    // The currency's decimals as the totals just read them.
    const auto leidos = m_leido.Decimales.constFind(gFacturaCodigoMoneda);
    const int decimales = leidos != m_leido.Decimales.cend() ? *leidos : ModuloDatos->DecimalesMoneda(gFacturaCodigoMoneda);
    compras::FilaNueva factura;
    try {
        for (const auto &[campo, valor] : pendiente->Valores) FacturasAsignar(factura, FacturaC, campo, valor);
        FacturasAsignar(factura, FacturaC, "CodigoMoneda", Variant(gFacturaCodigoMoneda));
        const std::pair<const char *, double> importes[] = {
            {"ImporteBruto", gFacturaImporteBruto}, {"ImporteEmbalaje", gFacturaImporteEmbalaje},
            {"ImportePortes", gFacturaImportePortes}, {"Cambio", gFacturaCambio}, {"DtoPPago", gFacturaDtoPPago},
            {"RgoFinanciacion", gFacturaRgoFinanciacion}, {"DtoComercial", gFacturaDtoComercial},
            {"DtoEspecial", gFacturaDtoEspecial}, {"PorcentajeIVAPortes", gFacturaPorcentajeIVAPortes},
            {"PorcentajeRgoPortes", gFacturaPorcentajeRgoPortes}, {"ImporteDtoComercial", gFacturaImporteDtoComercial},
            {"ImporteDtoEspecial", gFacturaImporteDtoEspecial}, {"ImporteDtoPPago", gFacturaImporteDtoPPago},
            {"ImporteRgoFinanciacion", gFacturaImporteRgoFinanciacion}, {"ImporteAnticipo", gFacturaImporteAnticipo},
            {"PorcentajeIVA1", gFacturaPorcentajeIVA1}, {"PorcentajeIVA2", gFacturaPorcentajeIVA2},
            {"PorcentajeIVA3", gFacturaPorcentajeIVA3}, {"PorcentajeRgo1", gFacturaPorcentajeRgo1},
            {"PorcentajeRgo2", gFacturaPorcentajeRgo2}, {"PorcentajeRgo3", gFacturaPorcentajeRgo3},
            {"BaseImponible1", gFacturaBaseImponible1}, {"BaseImponible2", gFacturaBaseImponible2},
            {"BaseImponible3", gFacturaBaseImponible3}, {"ImporteIVA1", gFacturaImporteIVA1},
            {"ImporteIVA2", gFacturaImporteIVA2}, {"ImporteIVA3", gFacturaImporteIVA3}, {"ImporteRgo1", gFacturaImporteRgo1},
            {"ImporteRgo2", gFacturaImporteRgo2}, {"ImporteRgo3", gFacturaImporteRgo3}, {"TotalFactura", gFacturaTotalFactura}};
        for (const auto &[campo, valor] : importes) FacturasAsignar(factura, FacturaC, campo, Variant(valor));
        FacturasAsignar(factura, FacturaC, "Origen", Variant(gFacturaOrigen));
        FacturasAsignar(factura, FacturaC, "PorcentajeRetencionIRPF", Variant(PorcentajeRetencionIRPF));
        FacturasAsignar(factura, FacturaC, "ImporteRetencionIRPF",
                        Variant(RedondearDecimales(decimales, (gFacturaBaseImponible1 + gFacturaBaseImponible2 + gFacturaBaseImponible3)
                                                                  * PorcentajeRetencionIRPF / 100)));
    } catch (const std::exception &e) {
        MensajeSegunSilencio(kNoActualizada + ExceptionMessage(e));
        return false;
    }
    // The header's columns as the row written holds them.
    const auto deFactura = [&](const QString &c) { return FacturasLeido(factura, FacturaC, c); };
    const QString numero = deFactura(QStringLiteral("NumeroFactura")).toString();
    const int proveedor = deFactura(QStringLiteral("CodigoProveedor")).toInt();

    // 2.2 The book row, numbered, with the invoice's date, operation date, account and amounts;
    // the number drawn goes onto the invoice header. A number another workstation took is drawn
    // again, a bounded number of times.
    const TDateTime fecha = deFactura(QStringLiteral("Fecha")).toDateTime();
    TDateTime operacion = almacen::PrimeraFecha(
        QStringLiteral("SELECT MAX(E.Fecha) FROM LENTRADA LE LEFT OUTER JOIN ENTRADA E ON E.NumeroRegistro = LE.NumeroRegistro "
                       "WHERE LE.CodigoProveedor = ")
        + QString::number(proveedor) + QStringLiteral(" AND LE.NumeroFactura = ") + almacen::Literal(numero));
    if (operacion == 0) operacion = fecha;
    const QString imputacion = deFactura(QStringLiteral("OrigenImputacion")).toString().trimmed();
    const QString columna = imputacion == QLatin1String("Gasto")                ? QStringLiteral("BaseDeducible")
                            : imputacion == QLatin1String("Gasto No Deducible") ? QStringLiteral("BaseNoDeducible")
                            : imputacion == QLatin1String("Inversion")          ? QStringLiteral("BaseInversiones")
                                                                                : QStringLiteral("BaseCompras");
    compras::FilaNueva libro;
    for (const auto &[campo, valor] : pendiente->Libro) FacturasAsignar(libro, Recibida, campo, valor);
    FacturasAsignar(libro, Recibida, "Fecha", Variant::fromDateTime(fecha));
    FacturasAsignar(libro, Recibida, "FechaOperacion", Variant::fromDateTime(operacion));
    FacturasAsignar(libro, Recibida, "NumeroFactura", Variant(numero));
    for (const char *c : {"Origen", "CodigoMoneda", "Cambio", "ImporteAnticipo"})
        FacturasAsignar(libro, Recibida, c, deFactura(QString::fromLatin1(c)));
    // The equivalence surcharge keeps its own columns, out of the bases and the VAT.
    for (int i = 1; i <= 3; ++i) {
        const QString n = QString::number(i);
        for (const QString &c : {QStringLiteral("BaseImponible"), QStringLiteral("ImporteIVA"), QStringLiteral("PorcentajeIVA"),
                                 QStringLiteral("ImporteRgo"), QStringLiteral("PorcentajeRgo")})
            libro.insert(FacturasCampo(Recibida, c + n), deFactura(c + n));
        libro.insert(FacturasCampo(Recibida, columna + n), deFactura(QStringLiteral("BaseImponible") + n));
    }
    const bool automatico = NumeroDocumentoContable == QLatin1String("Auto");
    int documento = automatico ? 0 : NumeroDocumentoContable.trimmed().toInt();
    bool grabada = false;
    for (int intento = 0; !grabada && intento < (automatico ? kIntentosNumero : 1); ++intento) {
        if (automatico) documento = MDContabilidad->SiguienteDocumentoCompras(ElEjercicio, EmpresaContable);
        FacturasAsignar(libro, Recibida, "NumeroDocumento", Variant(documento));
        try {
            compras::GrabarFila(Recibida, libro);
            grabada = true;
        } catch (const std::exception &e) {
            if (!FacturasClaveDuplicada(e)) throw;
        }
    }
    if (!grabada) {
        MensajeSegunSilencio(FacturasNoGrabada(NumeroFactura));
        return false;
    }
    FacturasAsignar(factura, FacturaC, "NumeroDocumento", Variant(documento));
    try {
        compras::GrabarFila(FacturaC, factura);
    } catch (const std::exception &) {
        MensajeSegunSilencio(FacturasNoGrabada(NumeroFactura));
        return false;
    }
    const int ejercicio = deFactura(QStringLiteral("Ejercicio")).toInt();

    // 2.3 The due dates; a bill that cannot be written raises.
    MDCompras->CalcularVencimientosFactura(ejercicio, documento, EmpresaContable, &m_leido.Decimales);
    // 2.4
    MensajeInformacionSegunSilencio(QStringLiteral("¡El número de documento de factura recibida asignado en contabilidad es: ")
                                    + QString::number(documento) + QStringLiteral("!"));
    // 2.5
    const QString origen = deFactura(QStringLiteral("Origen")).toString().trimmed();
    if (almacen::ParametroGeneral("IntrastatActivado").trimmed() == QLatin1String("SI")
        && (origen == QLatin1String("Intracomunitario") || origen == QLatin1String("Inversion SP")
            || origen == QLatin1String("Intracomunitario SP")))
        return GenerarLineasIntrastat(numero, proveedor, deFactura(QStringLiteral("Cambio")).toDouble(),
                                      deFactura(QStringLiteral("TotalFactura")).toDouble(),
                                      deFactura(QStringLiteral("ImporteEmbalaje")).toDouble()
                                          + deFactura(QStringLiteral("ImportePortes")).toDouble());
    return true;
}

bool TfCCOMFAC3::GenerarLineasIntrastat(const QString &numero, int proveedor, double cambio, double total, double gastos)
{
    // 1.
    const std::unique_ptr<TKRMQuery> lineas = almacen::Abrir(
        nullptr, QStringLiteral("SELECT LE.CodigoArticulo, LE.Cantidad, LE.Importe, A.CodigoMercancia, A.MasaNeta, LE.NumeroRegistro, "
                                "LE.Linea FROM LENTRADA LE INNER JOIN ARTICULO A ON A.Codigo = LE.CodigoArticulo "
                                "WHERE LE.CodigoProveedor = ")
                     + QString::number(proveedor) + QStringLiteral(" AND LE.NumeroFactura = ") + almacen::Literal(numero)
                     + QStringLiteral(" AND LE.CodigoArticulo <> '' AND LE.Importe > '0' AND ISNULL(A.CodigoMercancia, '') <> '' "
                                      "ORDER BY LE.NumeroRegistro, LE.Linea"));
    if (!lineas) {
        MensajeSegunSilencio(FacturasNoGrabada(numero));
        return false;
    }
    const std::unique_ptr<TKRMQuery> p = almacen::Abrir(
        nullptr, QStringLiteral("SELECT CodigoEstadoIS, CondicionesEntregaIS, NaturalezaTransaccionIS, ModalidadTransporteIS, "
                                "PuertoAeropuertoIS, RegimenEstadisticoIS, CodigoPais FROM PROVEEDR WHERE Codigo = ")
                     + QString::number(proveedor));
    const auto delProveedor = [&](const char *c) { return p && !p->Eof() ? FacturasTexto(*p, c) : QString(); };
    QString pais = TModuloDatos::GetCodigoPaisISO(delProveedor("CodigoPais")).trimmed();
    if (pais.isEmpty()) pais = QStringLiteral("ES");
    const QString provincia = almacen::ParametroGeneral("CodigoProvincia").trimmed();
    // 2 and 3.
    for (; !lineas->Eof(); lineas->Next()) {
        const int registro = lineas->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger();
        // An item in another company's books belongs to the run's unit of work.
        if (fGENEINIC)
            fGENEINIC->AnotarEscrituraOtraEmpresa(
                EmpresaContable, QStringLiteral("INTRSTAT"), {QStringLiteral("NumeroPartida")},
                QStringLiteral("TipoTransaccion = 'Importacion' AND DocumentoOrigen = ")
                    + almacen::Literal(QString::number(registro) + u'/'
                                       + QString::number(lineas->FieldByName(QStringLiteral("Linea"))->AsInteger())));
        const QString mercancia = FacturasTexto(*lineas, "CodigoMercancia");
        const double cantidad = FacturasNumero(*lineas, "Cantidad");
        const double importe = FacturasNumero(*lineas, "Importe");
        const TDateTime fechaEntrada =
            almacen::PrimeraFecha(QStringLiteral("SELECT Fecha FROM ENTRADA WHERE NumeroRegistro = ") + QString::number(registro));
        const QString descripcion = almacen::PrimerValor(QStringLiteral("SELECT Descripcion FROM MERCNCIA WHERE CodigoMercancia = ")
                                                         + almacen::Literal(mercancia));
        const double valorEstadistico = total == 0 ? importe : importe * (gastos / total + 1);
        const bool grabada = FacturasGrabarNumerado(
            Intrastat, kIntentosNumero,
            [&]() {
                FacturasAsignar(Intrastat, "TipoTransaccion", Variant(QStringLiteral("Importacion")));
                FacturasAsignar(Intrastat, "Ejercicio", Variant(YearOf(fechaEntrada)));
                FacturasAsignar(Intrastat, "Mes", Variant(MonthOf(fechaEntrada)));
                FacturasAsignar(Intrastat, "NumeroPeriodo", Variant(QStringLiteral("1")));
                FacturasAsignar(Intrastat, "Caracter", Variant(QStringLiteral("Normal")));
                FacturasAsignar(Intrastat, "DocumentoOrigen",
                                Variant(QString::number(registro) + QStringLiteral("/")
                                        + QString::number(lineas->FieldByName(QStringLiteral("Linea"))->AsInteger())));
                FacturasAsignar(Intrastat, "CodigoMercancia", Variant(mercancia));
                FacturasAsignar(Intrastat, "Descripcion", Variant(descripcion));
                FacturasAsignar(Intrastat, "CodigoEstado", Variant(delProveedor("CodigoEstadoIS")));
                FacturasAsignar(Intrastat, "CodigoProvincia", Variant(provincia));
                FacturasAsignar(Intrastat, "CondicionesEntrega", Variant(delProveedor("CondicionesEntregaIS")));
                FacturasAsignar(Intrastat, "NaturalezaTransaccion", Variant(delProveedor("NaturalezaTransaccionIS")));
                FacturasAsignar(Intrastat, "ModalidadTransporte", Variant(delProveedor("ModalidadTransporteIS")));
                FacturasAsignar(Intrastat, "PuertoAeropuerto", Variant(delProveedor("PuertoAeropuertoIS")));
                FacturasAsignar(Intrastat, "PaisOrigen", Variant(pais));
                FacturasAsignar(Intrastat, "RegimenEstadistico", Variant(delProveedor("RegimenEstadisticoIS")));
                FacturasAsignar(Intrastat, "UnidadSuplementaria", Variant(FormatFloat(QStringLiteral("#"), cantidad)));
                FacturasAsignar(Intrastat, "MasaNeta", Variant(FacturasNumero(*lineas, "MasaNeta") * cantidad));
                FacturasAsignar(Intrastat, "ImporteFacturado", Variant(ModuloDatos->ValorAlCambio(importe, cambio, QString())));
                FacturasAsignar(Intrastat, "ValorEstadistico",
                                Variant(ModuloDatos->ValorAlCambio(valorEstadistico, cambio, QString())));
            },
            [&]() { FacturasAsignar(Intrastat, "NumeroPartida", Variant(ModuloDatos->ContadorLinea(QStringLiteral("INTRSTAT"), 1))); });
        if (!grabada) {
            MensajeSegunSilencio(FacturasNoGrabada(numero));
            return false;
        }
    }
    return true;
}
