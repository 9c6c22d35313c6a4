// TfCCOMRECE: the field checks of a receipt. The header's while it is edited or inserted (date,
// supplier, accounting destinations, the question before a change that re-posts the lines),
// otherwise the current line's (warehouse, location, article or order references, the article
// in the warehouse, destination, quality routing, accounting destinations), which ends with
// the line's completion when everything passed. Every failed check warns and the checks go on.
// Typed codes reach the statements only as quoted literals, order and sequence numbers only as
// whole numbers.
#include "purchasing/CCOMRECE.h"

#include "accounting/Contmodu.h"
#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduSentenciaValores.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/SpeedButton.h"
#include "production/CALIMODU.h"
#include "purchasing/CCommodu.h"
#include "warehouse/Almamodu.h"

#include <QApplication>
#include <QRegularExpression>

namespace {

// A missing table, a closed one and a missing field all read as empty, so a comparison with "SI"
// fails and the option counts as off.
QString ParametroDe(TDataSet *Parametros, const char *Campo)
{
    const TField *f = Parametros && Parametros->Active() ? Parametros->FindField(QString::fromLatin1(Campo)) : nullptr;
    return f ? f->AsString() : QString();
}

QString ParametroCalidad(const char *Campo)
{
    return ParametroDe(MDCalidad ? MDCalidad->Parametros : nullptr, Campo);
}

// The first value of the first row of a statement; empty for no row or a failed statement.
QString Primero(const QString &Sql, const QString &Opciones = QStringLiteral("Silenciosa"))
{
    // Rows come apart at the line break and columns at the bar: "SI|3" followed by a row "NO|4"
    // gives "SI". An answer that starts with "Error" is taken as a failed statement and reads as
    // empty.
    const QString r = TModuloDatos::EjecutarSentenciaSQL(Sql, QStringLiteral("Database"), Opciones);
    if (r.startsWith(QLatin1String("Error"))) return QString();
    return r.section(QStringLiteral("\r\n"), 0, 0).section(u'|', 0, 0);
}

// Meant for COUNT statements: "0" is no rows, and so is a failed statement, because Primero gives
// empty for it. The checks then report the code as not existing.
bool HayFilas(const QString &Sql)
{
    const QString n = Primero(Sql).trimmed();
    return !n.isEmpty() && n != QLatin1String("0");
}

// A whole number part of a reference, or -1 when the part is not one.
qint64 EnteroReferencia(const QString &Parte)
{
    bool ok = false;
    // " 1204 " gives 1204; "12A" or an empty part gives -1. Callers treat a number below 0 as no
    // number, and this conversion is what keeps typed text out of the statements.
    const qint64 n = Parte.trimmed().toLongLong(&ok);
    return ok ? n : -1;
}

// The situation of a manufacturing order ("OF") or work order ("OT"); empty when the number is
// not one or the order does not exist.
QString SituacionOrden(const char *Tabla, const char *Clave, qint64 Numero)
{
    if (Numero < 0) return QString();
    return Primero(QStringLiteral("SELECT Situacion FROM %1 WHERE %2 = %3")
                       .arg(QLatin1String(Tabla), QLatin1String(Clave))
                       .arg(Numero))
        .trimmed();
}

bool ExisteOrden(const char *Tabla, const char *Clave, qint64 Numero)
{
    return Numero >= 0
        && HayFilas(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3").arg(QLatin1String(Tabla), QLatin1String(Clave)).arg(Numero));
}

// The operation type of order;sequence of an "OF:" reference; Null when it does not exist.
QString TipoOperacion(const QString &Referencia, bool &Existe)
{
    const qint64 orden = EnteroReferencia(ObtenerParteReferencia(QStringLiteral("OF"), Referencia));
    const qint64 secuencia = EnteroReferencia(ObtenerParteReferencia(QStringLiteral("SEC"), Referencia));
    Existe = false;
    if (orden < 0 || secuencia < 0) return QString();
    const QString r = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT TipoOperacion FROM OORDEN WHERE NumeroOrden = %1 AND NumeroSecuencia = %2").arg(orden).arg(secuencia),
        QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    // Existence is judged by the answer itself, so a failed statement and an empty answer both
    // leave Existe false; the caller cannot tell them apart.
    if (r.startsWith(QLatin1String("Error")) || r.isEmpty()) return QString();
    Existe = true;
    return r.section(QStringLiteral("\r\n"), 0, 0).section(u'|', 0, 0).trimmed();
}

// A work order's unit ("UC:" in UDADCOM, "UE:" in UDADEXT): the work order a number, the unit
// a quoted text.
bool ExisteUnidad(const char *Tabla, const QString &Referencia, const QString &Parte)
{
    const qint64 orden = EnteroReferencia(ObtenerParteReferencia(QStringLiteral("OT"), Referencia));
    const QString unidad = ObtenerParteReferencia(Parte, Referencia);
    if (orden < 0 || unidad.isEmpty()) return false;
    return HayFilas(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NumeroOrden = %2 AND Unidad = %3")
                        .arg(QLatin1String(Tabla))
                        .arg(orden)
                        .arg(Entrecomillar(unidad)));
}

// Closed orders only inform.
void InformarSiCerrada(const QString &Situacion, const char *Texto)
{
    if (Situacion == QLatin1String("Cerrada")) MensajeInformacionSegunSilencio(QString::fromUtf8(Texto));
}

// The work-order unit checks of an article or a destination ("UC:" or "UE:").
bool ValidarUnidad(const QString &Referencia)
{
    const bool comercial = EsReferenciaUC(Referencia);
    const qint64 orden = EnteroReferencia(ObtenerParteReferencia(QStringLiteral("OT"), Referencia));
    // Both kinds of unit belong to a work order, so its state is read from ORDENF for either. A
    // closed order informs and the check goes on; only a missing unit fails.
    InformarSiCerrada(SituacionOrden("ORDENF", "NumeroOrden", orden), "¡La Orden de Trabajo está cerrada!");
    if (ExisteUnidad(comercial ? "UDADCOM" : "UDADEXT", Referencia, comercial ? QStringLiteral("UC") : QStringLiteral("UE")))
        return true;
    MensajeSegunSilencio(comercial ? QStringLiteral("¡No existe la Unidad Comercial!") : QStringLiteral("¡No existe la Unidad Externa!"));
    return false;
}

// Codes with one of these references name an order or a unit, not an article, so the checks skip
// the article lookups for them.
bool EsReferenciaOrden(const QString &Codigo)
{
    return EsReferenciaOF(Codigo) || EsReferenciaOT(Codigo) || EsReferenciaUE(Codigo) || EsReferenciaUC(Codigo);
}

// What a line's checks read about its warehouse and its article: whether the warehouse
// exists, the article's notes and consignment switch and, when `proveedorLeido`, the two values
// the supplier's own code for the article resolves from.
struct AlmacenYArticulo
{
    // False until the joint read succeeds. While it is false the other members hold only their
    // defaults, and the checks must go to their separate statements.
    bool leido = false;
    bool existeAlmacen = false;
    QString articulo, aviso, traspaso;
    bool proveedorLeido = false;
    Variant delProveedor, delArticulo;
};

// All in one statement: the warehouse's check and the article's reads come apart in the checks,
// but nothing is written between them.
AlmacenYArticulo LeerAlmacenYArticulo(const QString &Almacen, const QString &Articulo, int Proveedor)
{
    QHash<QString, Variant> valores{{QStringLiteral("Almacen"), Variant(Almacen)},
                                    {QStringLiteral("Articulo"), Variant(Articulo)},
                                    {QStringLiteral("ArticuloTraspaso"), Variant(Articulo)}};
    QString columnasProveedor;
    // The warehouse module says whether the supplier's code can be read along; if so, its columns
    // are appended to the statement and arrive as the fourth and fifth values.
    const bool conProveedor = MDAlmacen->LecturaCodigoProveedorArticulo(Proveedor, Articulo, columnasProveedor, valores);
    bool fallida = false;
    // Each part is a subquery of its own, so one row comes back even when the warehouse or the
    // article does not exist; a missing article gives null notes and switch.
    const QList<Variant> fila = EjecutarSentenciaSQLFilaConValores(
        QStringLiteral("SELECT (SELECT COUNT(*) FROM NALMACEN WHERE Codigo = :Almacen), "
                       "(SELECT TextoAviso FROM ARTICULO WHERE Codigo = :Articulo), "
                       "(SELECT TraspasoConsignacion FROM ARTICULO WHERE Codigo = :ArticuloTraspaso)")
            + (conProveedor ? QStringLiteral(", ") + columnasProveedor : QString()),
        QStringLiteral("Database"), QStringLiteral("Silenciosa"), valores, fallida);
    AlmacenYArticulo r;
    // Three values are expected, five with the supplier's. A failure or a shorter row returns the
    // struct with leido false, which sends the caller to its own statements.
    if (fallida || fila.size() < (conProveedor ? 5 : 3)) return r;
    const QString cuenta = fila.at(0).toString().trimmed();
    r.leido = true;
    r.existeAlmacen = !cuenta.isEmpty() && cuenta != QLatin1String("0");
    r.articulo = Articulo;
    r.aviso = fila.at(1).toString();
    r.traspaso = fila.at(2).toString();
    if (conProveedor) {
        r.proveedorLeido = true;
        r.delProveedor = fila.at(3);
        r.delArticulo = fila.at(4);
    }
    return r;
}

} // namespace

// Returns whether the entry may go on. A null Sender asks for the whole header and a null Campo
// for the whole line; otherwise only the checks of that control or field run. It may also change
// the line: the article code, description, VAT, entry warehouse and whatever CompletarLineaEntrada
// sets.
bool TfCCOMRECE::ValidarDatosEntrada(QObject *Sender, TField *Campo)
{
    if (EsImportacionPedidos) return true;
    // Someone leaving for the cancel button is not held back by warnings about data to be
    // discarded.
    if (pbCancelar && (QApplication::focusWidget() == pbCancelar || pbCancelar->hasFocus())) return true;
    TDataSet *contables = MDContabilidad ? MDContabilidad->Parametros : nullptr;
    // An accounting destination typed that its table lacks: the user may go on with it.
    const auto destinoValido = [contables](const QString &Valor, const char *Solicitar, const char *NombreTabla) {
        const QString tabla = ParametroDe(contables, NombreTabla).trimmed();
        // Passes without a question when the parameter does not ask for destinations, no table is
        // named or the value is blank.
        if (ParametroDe(contables, Solicitar) != QLatin1String("SI") || tabla.isEmpty() || Valor.trimmed().isEmpty()) return true;
        if (!ModuloDatos || ModuloDatos->ExisteRegistroSinTabla(tabla, Valor.trimmed(), QString())) return true;
        QString respuesta;
        ConfirmacionSegunSilencio(QStringLiteral("El Destino no está definido en su tabla correspondiente (") + tabla +
                                      QStringLiteral("). ") + QStringLiteral("¿Desea continuar?"),
                                  QStringLiteral("NO"), respuesta);
        return respuesta != QLatin1String("NO");
    };

    bool resultado = true;
    // While the header is in edit this branch decides alone and returns at its end; the line's
    // checks are not reached.
    if (EnEdicion(Table1)) {
        if (!Sender || Sender == EditFecha) {
            const TField *fecha = Table1->FieldByName(QStringLiteral("Fecha"));
            // An empty date passes. 1 January 1990 is the first one accepted; 31 December 1989 is
            // refused.
            if (!fecha->IsNull() && fecha->AsDateTime() < EncodeDate(1990, 1, 1)) {
                MensajeSegunSilencio(QStringLiteral("¡La Fecha no es válida!"));
                resultado = false;
            }
        }
        // Asked only in the check of the whole header of a new record, so moving between fields
        // does not demand the supplier too early.
        if (!Sender && Table1->State() == TDataSetState::dsInsert
            && Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger() == 0) {
            MensajeSegunSilencio(QStringLiteral("¡Debe asignar el Código del Proveedor!"));
            EditCodigoProveedor->setFocus();
            resultado = false;
        }
        if ((!Sender || Sender == EditDestino)
            && !destinoValido(Table1->FieldByName(QStringLiteral("DestinoContable"))->AsString(), "SolicitarDestinoApunte",
                              "NombreTablaDestino"))
            resultado = false;
        if ((!Sender || Sender == EditDestino2)
            && !destinoValido(Table1->FieldByName(QStringLiteral("DestinoContable2"))->AsString(), "SolicitarDestino2Apunte",
                              "NombreTablaDestino2"))
            resultado = false;
        // Comes last, so that the user is not asked to confirm data that already failed. Only an
        // edit of a stored record gets the question, when date, time or supplier are found changed
        // against DatosAnteriores.
        if (resultado && Table1->State() == TDataSetState::dsEdit && ModuloDatos
            && ModuloDatos->HaCambiadoValorCampo(Table1, QStringLiteral("Fecha;Hora;CodigoProveedor"), DatosAnteriores)) {
            QString respuesta;
            ConfirmacionSegunSilencio(
                QStringLiteral("¡El cambio que ha realizado regrabará las líneas del registro!. ¿Está seguro de querer continuar?."),
                QStringLiteral("NO"), respuesta);
            if (respuesta == QLatin1String("NO")) resultado = false;
        }
        return resultado;
    }

    if (!Table2->Active()) return true;
    const auto examinar = [Campo](const char *nombre) { return !Campo || Campo->FieldName() == QLatin1String(nombre); };
    TDataSet *almacen = MDAlmacen ? MDAlmacen->Parametros : nullptr;
    // The checks write to the line, and each write could run Table2CalcFields with its warehouse
    // reads. The setting is noted here and put back on both ways out, the normal one and the
    // exception.
    const bool calculados = Table2->AutoCalcFields();
    Table2->SetAutoCalcFields(false);
    // Goes false when the article turns out not to exist, so that it is not then looked for in the
    // warehouse.
    bool relevante = true;
    try {
        const QString codigoAlmacen = Table2->FieldByName(QStringLiteral("CodigoAlmacenEntrada"))->AsString().trimmed();
        TField *articulo = Table2->FieldByName(QStringLiteral("CodigoArticulo"));
        // A warehouse and an article both to check are read together.
        const QString codigoTecleado = articulo->AsString().trimmed();
        const bool almacenExaminado = examinar("CodigoAlmacenEntrada") && !codigoAlmacen.isEmpty();
        const int proveedor = int(Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger());
        // The joint read needs both fields under check and filled, the warehouse module and a code
        // that is not an order reference. Otherwise an empty struct goes on and each check reads
        // for itself.
        const AlmacenYArticulo leido = almacenExaminado && examinar("CodigoArticulo") && !codigoTecleado.isEmpty() && MDAlmacen
                && !EsReferenciaOrden(codigoTecleado)
            ? LeerAlmacenYArticulo(codigoAlmacen, codigoTecleado, proveedor)
            : AlmacenYArticulo();
        // An empty warehouse is not an error here. The joint answer is used when it arrived;
        // otherwise the warehouse is counted on its own.
        if (almacenExaminado
            && !(leido.leido ? leido.existeAlmacen
                             : HayFilas(QStringLiteral("SELECT COUNT(*) FROM NALMACEN WHERE Codigo = ") + Entrecomillar(codigoAlmacen)))) {
            MensajeSegunSilencio(QStringLiteral("No existe el Almacén"));
            resultado = false;
        }
        const QString ubicacion = Table2->FieldByName(QStringLiteral("Ubicacion"))->AsString().trimmed();
        if (examinar("Ubicacion") && !ubicacion.isEmpty()
            && !HayFilas(QStringLiteral("SELECT COUNT(*) FROM UBICCION WHERE Ubicacion = ") + Entrecomillar(ubicacion))) {
            MensajeSegunSilencio(QStringLiteral("¡No existe la Ubicacion!"));
            resultado = false;
        }

        if (examinar("CodigoArticulo")) {
            const QString codigo = articulo->AsString().trimmed();
            if (!codigo.isEmpty()) {
                QString resuelto;
                // The supplier's code read with the warehouse when it was the same code.
                const auto existe = [&] {
                    // The values read belong to codigoTecleado, so they serve only for that same
                    // code; otherwise the warehouse module looks the code up. Either way resuelto
                    // is there to receive the article's own code.
                    return leido.proveedorLeido && leido.articulo == codigo
                        ? MDAlmacen->CodigoProveedorArticuloLeido(leido.delProveedor, leido.delArticulo, codigo, resuelto)
                        : MDAlmacen->ExisteCodigoProveedorArticulo(proveedor, codigo, resuelto);
                };
                // The order of the branches matters: a known article first, then order operations,
                // then units, and what is left is offered as a new article. The call of existe()
                // stands last in the condition, so order references cause no lookup.
                if (MDAlmacen && !EsReferenciaOrden(codigo) && existe()) {
                    if (!resuelto.isEmpty() && resuelto != articulo->AsString()) articulo->SetAsString(resuelto);
                    // The article's notes, whatever line breaks they keep, and its consignment
                    // switch, which the post's transfers take from this reading.
                    QString texto;
                    // The joint read used the typed code. If that was the supplier's, resuelto is
                    // another code, and its notes and switch must be read anew.
                    if (leido.leido && leido.articulo == resuelto) {
                        texto = leido.aviso;
                        TraspasoLeido = true;
                        TraspasoConsignacionLeido = leido.traspaso;
                    } else {
                        bool fallida = false;
                        const QList<Variant> fila = EjecutarSentenciaSQLFilaConValores(
                            QStringLiteral("SELECT TextoAviso, TraspasoConsignacion FROM ARTICULO WHERE Codigo = :Codigo"),
                            QStringLiteral("Database"), QStringLiteral("Silenciosa"), {{QStringLiteral("Codigo"), Variant(resuelto)}},
                            fallida);
                        texto = fallida ? QString() : fila.value(0).toString();
                        // Both values must have arrived; after a failure or without a row the flag
                        // says that nothing was read, so an empty switch is not taken for a real
                        // one.
                        TraspasoLeido = !fallida && fila.size() > 1;
                        TraspasoConsignacionLeido = TraspasoLeido ? fila.at(1).toString() : QString();
                    }
                    // The middle dot stands for a line break: "Frágil·Pesar" is shown on two
                    // lines.
                    texto.replace(u'·', QStringLiteral("\r\n"));
                    ArticuloTraspasoLeido = resuelto;
                    // A single blank counts as no note.
                    if (!texto.isEmpty() && texto != QLatin1String(" ") && ModuloDatos)
                        ModuloDatos->MostrarAviso(QStringLiteral("Aviso de Recepción:"), texto);
                    // Only warns; resultado is not touched. The parameter and the prefix are
                    // tested before the statements, so the reads are made just when they matter:
                    // the article must be marked Homologable and have no HOMOARTI row for this
                    // supplier.
                    if (ParametroDe(MDCompras ? MDCompras->Parametros : nullptr, "AlertaAvisosHomologacion") == QLatin1String("SI")
                        && EsArticuloSinPrefijo(resuelto)
                        && Primero(QStringLiteral("SELECT Homologable FROM ARTICULO WHERE Codigo = ") + Entrecomillar(resuelto)).trimmed() ==
                            QLatin1String("SI")
                        && !HayFilas(QStringLiteral("SELECT COUNT(*) FROM HOMOARTI WHERE CodigoProveedor = %1 AND CodigoArticulo = %2")
                                         .arg(proveedor)
                                         .arg(Entrecomillar(resuelto))))
                        MensajeSegunSilencio(QStringLiteral("¡Artículo No Homologado!"));
                } else if (EsReferenciaOF(codigo)) {
                    InformarSiCerrada(SituacionOrden("ORDEN", "Numero", EnteroReferencia(ObtenerParteReferencia(QStringLiteral("OF"), codigo))),
                                      "¡La Orden de Fabricación está cerrada!");
                    // Order and sequence together must lead to an operation, and its type must be
                    // "Externa"; that the order is closed does not by itself fail the line.
                    bool existe = false;
                    const QString tipo = TipoOperacion(codigo, existe);
                    if (!existe) {
                        MensajeSegunSilencio(QStringLiteral("¡No existe el Artículo ni la Orden de Fabricación!"));
                        resultado = false;
                        relevante = false;
                    } else if (tipo != QLatin1String("Externa")) {
                        MensajeSegunSilencio(QStringLiteral("¡La operación no es Externa!"));
                        resultado = false;
                    }
                } else if (EsReferenciaUC(codigo) || EsReferenciaUE(codigo)) {
                    if (!ValidarUnidad(codigo)) resultado = false;
                } else {
                    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.AltaArticulo"));
                    if (MDAlmacen->AltaArticulo(codigo)) {
                        // The dialog may have stored the article under the code typed.
                        articulo->SetAsString(codigo);
                        // The description and the purchase VAT are filled in here because the
                        // article did not exist yet when its code was typed.
                        Table2->FieldByName(QStringLiteral("Descripcion"))
                            ->SetAsString(Primero(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = ") + Entrecomillar(codigo)));
                        Table2->FieldByName(QStringLiteral("PorcentajeIVA"))->SetAsFloat(MDAlmacen->PorcentajeIVACompra(proveedor, codigo, QString()));
                    } else {
                        resultado = false;
                        relevante = false;
                    }
                }
            }
            // The figures follow the article in the field, which may have just been replaced; with
            // a fault pending they are left as they were.
            if (resultado) MostrarStocksArticulo();
        }

        // The article in the entry warehouse.
        const QString codigo = articulo->AsString().trimmed();
        // The code was read anew for this, as the article check may have replaced it. Order
        // references, blank codes and articles that were not found are left out.
        if (!EsReferenciaOrden(codigo) && ParametroDe(almacen, "ControlAlmacenes") == QLatin1String("SI") && examinar("CodigoArticulo")
            && !codigo.isEmpty() && relevante) {
            const QString almacenLinea = Table2->FieldByName(QStringLiteral("CodigoAlmacenEntrada"))->AsString();
            if (!HayFilas(QStringLiteral("SELECT COUNT(*) FROM ALMACEN WHERE CodigoArticulo = %1 AND CodigoAlmacen = %2")
                              .arg(Entrecomillar(codigo), Entrecomillar(almacenLinea)))
                && !(MDAlmacen && MDAlmacen->AltaArticuloAlmacen(codigo, almacenLinea))) {
                MensajeSegunSilencio(QStringLiteral("¡No se ha dado de Alta el Artículo en el Almacén!"));
                relevante = false;
            }
        }

        // The destination, and the quality routing of a line without an order destination.
        if (examinar("Destino")) {
            const QString destino = Table2->FieldByName(QStringLiteral("Destino"))->AsString().trimmed();
            if (EsReferenciaOF(destino)) {
                const qint64 orden = EnteroReferencia(ObtenerParteReferencia(QStringLiteral("OF"), destino));
                InformarSiCerrada(SituacionOrden("ORDEN", "Numero", orden), "¡La Orden de Fabricación está cerrada!");
                bool operacion = false;
                TipoOperacion(destino, operacion);
                // Either the operation or the order is enough: a reference without a sequence
                // gives no operation, so the order is then looked up alone.
                if (!operacion && !ExisteOrden("ORDEN", "Numero", orden)) {
                    MensajeSegunSilencio(QStringLiteral("¡No existe la Orden de Fabricación ni la Secuencia!"));
                    resultado = false;
                }
            } else if (EsReferenciaOT(destino)) {
                const qint64 orden = EnteroReferencia(ObtenerParteReferencia(QStringLiteral("OT"), destino));
                InformarSiCerrada(SituacionOrden("ORDENF", "NumeroOrden", orden), "¡La Orden de Trabajo está cerrada!");
                if (!ExisteOrden("ORDENF", "NumeroOrden", orden)) {
                    MensajeSegunSilencio(QStringLiteral("¡No existe la Orden de Trabajo!"));
                    resultado = false;
                }
            } else if (EsReferenciaUC(destino) || EsReferenciaUE(destino)) {
                if (!ValidarUnidad(destino)) resultado = false;
            } else {
                // The entry warehouse is overwritten here, whatever was typed, but only with
                // inspection set to "SI" or "OP", warehouses controlled and a quality warehouse
                // named. If one of the three is missing, the typed warehouse stays.
                const QString inspeccion = ParametroCalidad("GenerarInfInspRecepcion");
                if ((inspeccion == QLatin1String("SI") || inspeccion == QLatin1String("OP"))
                    && ParametroDe(almacen, "ControlAlmacenes") == QLatin1String("SI")
                    && !ParametroDe(almacen, "AlmacenCalidad").trimmed().isEmpty())
                    Table2->FieldByName(QStringLiteral("CodigoAlmacenEntrada"))->SetAsString(AlmacenEntradaSegunGamas(codigo));
            }
        }

        if (examinar("DestinoContable")
            && !destinoValido(Table2->FieldByName(QStringLiteral("DestinoContable"))->AsString(), "SolicitarDestinoApunte",
                              "NombreTablaDestino"))
            resultado = false;
        if (examinar("DestinoContable2")
            && !destinoValido(Table2->FieldByName(QStringLiteral("DestinoContable2"))->AsString(), "SolicitarDestino2Apunte",
                              "NombreTablaDestino2"))
            resultado = false;

        if (resultado) CompletarLineaEntrada();
    } catch (...) {
        Table2->SetAutoCalcFields(calculados);
        throw;
    }
    Table2->SetAutoCalcFields(calculados);
    // The focus returns only for a check of the whole line that came from the grid; for a single
    // field or another sender it is left where it is.
    if (!resultado && Sender == DBGrid1 && !Campo) DBGrid1->setFocus();
    return resultado;
}

// Chooses between two warehouse parameters: AlmacenCalidad if one of the article's gamas has
// PiezasContables "SI", otherwise AlmacenSalida.
QString TfCCOMRECE::AlmacenEntradaSegunGamas(const QString &CodigoArticulo)
{
    TDataSet *almacen = MDAlmacen ? MDAlmacen->Parametros : nullptr;
    // The raw answer is needed because Primero would keep just the first line, and CodigoGama may
    // hold several codes on lines of their own.
    const QString r = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT CodigoGama FROM ARTICULO WHERE Codigo = ") +
                                                             Entrecomillar(CodigoArticulo),
                                                         QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    if (!r.startsWith(QLatin1String("Error"))) {
        // With "G1" and "G2" on two lines, G1 not marked and G2 marked, the loop passes over G1
        // and returns at G2; later codes are not read.
        const QStringList gamas = r.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
        for (const QString &gama : gamas) {
            if (gama.trimmed().isEmpty()) continue;
            if (Primero(QStringLiteral("SELECT PiezasContables FROM GCNTROL WHERE Codigo = ") + Entrecomillar(gama.trimmed())).trimmed() ==
                QLatin1String("SI"))
                return ParametroDe(almacen, "AlmacenCalidad");
        }
    }
    // Also the outcome of a failed read and of an article without gamas.
    return ParametroDe(almacen, "AlmacenSalida");
}
