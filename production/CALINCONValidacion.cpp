// TfCALINCON: the checks of the fields (the document fills quantity, article and account), the
// description of an analysis group copied into its memo, the calculated fields and the
// look-ups of a double click.
#include "production/CALINCON.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/Field.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/SpeedButton.h"
#include "production/ProduccionSQL.h"
#include "production/Prodmodu.h"
#include "warehouse/Almamodu.h"

namespace {

// The values of the fields of the row at the key position (key values joined by ";"); an
// empty list when there is no such row or a key value that must be a number is not one.
QList<Variant> Fila(const QString &Tabla, const QStringList &Clave, const QStringList &Numericas, const QString &Campos)
{
    // A missing data module raises an exception instead of giving an empty list, because callers
    // read an empty list as "no such row". Table1CalcFields and BuscarDatosDBEdit catch it;
    // ValidacionCamposOK lets it through.
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.MirarRegistroSinTabla"));
    for (const QString &n : Numericas) {
        int valor = 0;
        // A key value that is not a whole number ends here without a query, so half-typed
        // references such as an order with a non-numeric sequence are reported by the callers as a
        // row that does not exist.
        if (!produccion::EnteroDe(n, valor)) return {};
    }
    // The key parts keep the order of the list: order 12 with sequence 3 is looked up as "12;3".
    const Variant fila = ModuloDatos->MirarRegistroSinTabla(Tabla, Clave.join(u';'), Campos);
    QList<Variant> valores;
    // Only an array counts as a found row; anything else leaves the list empty.
    if (!fila.isArray()) return valores;
    for (int i = 0; i < fila.count(); ++i) valores << fila[i];
    return valores;
}

// An index beyond the row gives an empty text, so the result of Fila can be passed straight in
// even when no row was found.
QString Texto(const QList<Variant> &Fila, int i)
{
    return i < Fila.size() ? ConvertirVariantEnCadena(Fila[i]) : QString();
}

// As Texto, with 0 for a missing row. A caller that must tell a missing row from a stored zero has
// to test the list for isEmpty itself.
double Numero(const QList<Variant> &Fila, int i)
{
    return i < Fila.size() ? produccion::NumeroDe(Fila[i]) : 0;
}

// Ties an analysis-group field to the memo that receives its description and to the warning for an
// unknown group.
struct TGrupoAnalisis
{
    const char *campo;
    const char *memo;
    // Holds accented text and is therefore read with fromUtf8, while the two field names are plain
    // ASCII and are read as Latin-1.
    const char *mensaje;
};

// The order matters: ValidacionCamposOK pairs these rows by index with its own list of group
// edits, so a row added or moved here needs the same change there. MemoDelGrupo searches by name
// and does not depend on the order.
const TGrupoAnalisis kGrupos[] = {
    {"GrAnalisisDescripcionNC", "DescripcionNC", "¡No existe el Grupo de Análisis de la Descripción de NC!"},
    {"GrAnalisisAccInmediataNC", "AccionInmediataNC", "¡No existe el Grupo de Análisis de la Acción Inmediata de NC!"},
    {"GrAnalisisRepercusionNC", "RepercusionNC", "¡No existe el Grupo de Análisis de la Repercusion de NC!"},
    {"GrAnalisisMotivoNC", "MotivoNC", "¡No existe el Grupo de Análisis del Motivo de NC!"},
    {"GrAnalisisAccCorrectoraNC", "AccionCorrectoraNC", "¡No existe el Grupo de Análisis de la Acción Correctora de NC!"},
};

} // namespace

// Gives nullptr for a null control and for one that is not a TDBEdit, such as the combo boxes, so
// callers must test the result.
TField *TfCALINCON::CampoDe(QObject *Control) const
{
    const auto *edit = qobject_cast<TDBEdit *>(Control);
    return edit ? edit->Field() : nullptr;
}

QString TfCALINCON::MemoDelGrupo(const QString &CampoGrupo)
{
    // The comparison ignores case, so the spelling of the name reported by the field need not
    // match the table exactly.
    for (const TGrupoAnalisis &g : kGrupos)
        if (CampoGrupo.compare(QLatin1String(g.campo), Qt::CaseInsensitive) == 0) return QString::fromLatin1(g.memo);
    return QString();
}

// Runs the checks in the order document, account, article, groups, since the document can write
// fields that the later ones read. It is not a pure test: it can fill the quantity, account and
// article, and those values stay even when a check fails.
bool TfCALINCON::ValidacionCamposOK(QObject *Control)
{
    // Outside an edit there is nothing to check. With the focus on Cancel the answer is also true,
    // otherwise ValidacionWinControl would pull the focus back and hinder leaving a wrong field by
    // cancelling.
    if (!EnEdicion(Table1) || pbCancelar->hasFocus()) return true;
    bool ok = true;
    const auto aplica = [Control](QObject *c) { return !Control || Control == c; };
    // A failure is noted without stopping, so a check of the whole record can show several
    // warnings before it returns false.
    const auto fallo = [&ok](const QString &mensaje) {
        MensajeSegunSilencio(mensaje);
        ok = false;
    };
    const auto campo = [this](const char *nombre) { return Table1->FieldByName(QString::fromLatin1(nombre)); };
    // Only leaving the document control copies the document's quantity and article.
    const bool delDocumento = Control == EditNumeroDocumento;

    const QString documento = campo("NumeroDocumento")->AsString().trimmed();
    if (aplica(EditNumeroDocumento) && !documento.isEmpty()) {
        if (EsReferenciaOF(documento)) {
            const QString orden = ObtenerParteReferencia(QStringLiteral("OF"), documento);
            const QString secuencia = ObtenerParteReferencia(QStringLiteral("SEC"), documento);
            // When the order has no row, Numero yields 0 and the account is set to 0. The copy
            // happens before the operation is looked up, so it does not depend on the sequence
            // existing.
            if (delDocumento) {
                const auto cabecera = Fila(QStringLiteral("ORDEN"), {orden}, {orden}, QStringLiteral("CodigoCliente"));
                campo("CodigoCuenta")->SetAsInteger(int(Numero(cabecera, 0)));
            }
            // Both parts must be numbers; a reference without a usable sequence ends in the same
            // warning as an unknown one.
            const auto operacion = Fila(QStringLiteral("OORDEN"), {orden, secuencia}, {orden, secuencia},
                                        QStringLiteral("Cantidad;CodigoComponente"));
            if (operacion.isEmpty()) {
                fallo(QStringLiteral("¡No existe la Secuencia de la Orden de Fabricación!"));
            } else if (delDocumento) {
                double cantidad = Numero(operacion, 0);
                campo("CodigoArticulo")->SetAsString(Texto(operacion, 1));
                double terminada = 0;
                if (MDProduccion) {
                    // The toInt conversions rely on Fila having found the operation, which it does
                    // only after both texts passed its number check. Without the production module
                    // the finished quantity stays 0 and the full quantity is proposed.
                    const Variant situacion = MDProduccion->SituacionOperacionVar(orden.toInt(), secuencia.toInt(),
                                                                                  QStringLiteral("CantidadTerminada"), 0);
                    if (situacion.isArray() && situacion.count() > 0) terminada = produccion::NumeroDe(situacion[0]);
                }
                // Proposes what is still to be made: 100 ordered with 30 finished gives 70. If the
                // finished quantity equals or exceeds the ordered one, the subtraction is skipped
                // and the full 100 is proposed, so the result never becomes zero or negative
                // through it.
                if (cantidad > terminada) cantidad -= terminada;
                campo("Cantidad")->SetAsFloat(cantidad);
            }
        } else if (EsReferenciaII(documento)) {
            const QString informe = ObtenerParteReferencia(QStringLiteral("II"), documento);
            const auto inspeccion = Fila(QStringLiteral("INSPECC"), {informe}, {informe}, QStringLiteral("CantidadDefectuosas"));
            // An inspection report supplies just the quantity of defective pieces; account and
            // article stay as they are.
            if (inspeccion.isEmpty()) fallo(QStringLiteral("¡No existe el Informe de Inspección!"));
            else if (delDocumento) campo("Cantidad")->SetAsFloat(Numero(inspeccion, 0));
        } else if (EsReferenciaRE(documento) || EsReferenciaAL(documento)) {
            // Receipts and delivery notes share the same steps and differ in the tables, the
            // account column and the warning.
            const bool recepcion = EsReferenciaRE(documento);
            const QString numero = ObtenerParteReferencia(recepcion ? QStringLiteral("RE") : QStringLiteral("AL"), documento);
            const QString linea = ObtenerParteReferencia(QStringLiteral("Lin"), documento);
            // The account follows the receipt's supplier or the note's customer at every check.
            const auto cabecera = recepcion ? Fila(QStringLiteral("ENTRADA"), {numero}, {numero}, QStringLiteral("CodigoProveedor"))
                                            : Fila(QStringLiteral("ALBARAN"), {numero}, {numero}, QStringLiteral("CodigoCliente"));
            // A missing header leaves the account untouched, unlike the manufacturing-order
            // branch, and gives no warning of its own; the warning below depends on the line
            // alone.
            if (!cabecera.isEmpty()) campo("CodigoCuenta")->SetAsInteger(int(Numero(cabecera, 0)));
            const auto lineaDocumento = Fila(recepcion ? QStringLiteral("LENTRADA") : QStringLiteral("LALBARAN"), {numero, linea},
                                             {numero, linea}, QStringLiteral("Cantidad;CodigoArticulo"));
            if (lineaDocumento.isEmpty()) {
                fallo(recepcion ? QStringLiteral("¡No existe la Linea del Registro de Entrada!")
                                : QStringLiteral("¡No existe la Linea de Albarán!"));
            } else if (delDocumento) {
                campo("Cantidad")->SetAsFloat(Numero(lineaDocumento, 0));
                campo("CodigoArticulo")->SetAsString(Texto(lineaDocumento, 1));
            }
        }
        // Any other text ("OT:" work orders included) is kept as typed.
    }

    // Read after the document block, so a check of the whole record tests the account that the
    // document has just supplied. Zero means that no account was given.
    const int cuenta = campo("CodigoCuenta")->AsInteger();
    if (aplica(EditCodigoCuenta) && cuenta != 0) {
        // Any origin other than "Proveedor", an empty one included, is looked up among the
        // customers. Table1CalcFields chooses the table for the name in the same way, and the two
        // must agree.
        const bool proveedor = campo("Origen")->AsString() == QLatin1String("Proveedor");
        if (Fila(proveedor ? QStringLiteral("PROVEEDR") : QStringLiteral("CLIENTE"), {QString::number(cuenta)}, {},
                 QStringLiteral("Codigo"))
                .isEmpty())
            fallo(QStringLiteral("¡No existe la Cuenta!"));
    }

    const QString articulo = campo("CodigoArticulo")->AsString().trimmed();
    if (aplica(EditCodigoArticulo) && !articulo.isEmpty()) {
        // The article field may hold a manufacturing-order reference instead of a code; then the
        // operation must exist and the article file is not consulted.
        if (EsReferenciaOF(articulo)) {
            const QString orden = ObtenerParteReferencia(QStringLiteral("OF"), articulo);
            const QString secuencia = ObtenerParteReferencia(QStringLiteral("SEC"), articulo);
            if (Fila(QStringLiteral("OORDEN"), {orden, secuencia}, {orden, secuencia}, QStringLiteral("NumeroOrden")).isEmpty())
                fallo(QStringLiteral("¡No existe la Secuencia de la Orden de Fabricación!"));
        } else {
            if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.ExisteCodigoArticulo"));
            QString codigo;
            if (MDAlmacen->ExisteCodigoArticulo(articulo, codigo)) {
                // The lookup can hand back a code that differs from what was typed, and that one
                // is stored. Comparing with the untrimmed field avoids a write when nothing
                // changes.
                if (codigo != campo("CodigoArticulo")->AsString()) campo("CodigoArticulo")->SetAsString(codigo);
            } else {
                fallo(QStringLiteral("¡No existe el Artículo!"));
            }
        }
    }

    // Must stay in step with kGrupos, whose rows are read with the same index.
    const QList<TDBEdit *> grupos = {EditGrAnalisisDescripcionNC, EditGrAnalisisAccInmediataNC, EditGrAnalisisRepercusionNC,
                                     EditGrAnalisisMotivoNC, EditGrAnalisisAccCorrectoraNC};
    for (int i = 0; i < grupos.size(); ++i) {
        if (!aplica(grupos[i])) continue;
        const QString grupo = campo(kGrupos[i].campo)->AsString().trimmed();
        if (!grupo.isEmpty() && Fila(QStringLiteral("GRANALIS"), {grupo}, {}, QStringLiteral("Codigo")).isEmpty())
            fallo(QString::fromUtf8(kGrupos[i].mensaje));
    }
    return ok;
}

// ValidacionWinControl calls this for whatever control was left, so it does nothing unless the
// control is one of the analysis-group edits.
void TfCALINCON::AsignarDescripcionGrupoAnalisis(QObject *Control)
{
    TField *grupo = CampoDe(Control);
    if (!grupo) return;
    const QString memo = MemoDelGrupo(grupo->FieldName());
    // An emptied group keeps the memo text already written; only a group that is found replaces
    // it.
    if (memo.isEmpty() || grupo->AsString().trimmed().isEmpty()) return;
    const auto fila = Fila(QStringLiteral("GRANALIS"), {grupo->AsString().trimmed()}, {}, QStringLiteral("Descripcion"));
    if (fila.isEmpty()) return;
    // Assigning a field requires the edit state. The test avoids calling Edit on a record that is
    // already being edited or inserted.
    if (!EnEdicion(Table1)) Table1->Edit();
    Table1->FieldByName(memo)->SetAsString(Texto(fila, 0));
}

// The description is copied only after the check has passed, so an unknown group never touches its
// memo. On failure the focus returns to the control.
void TfCALINCON::ValidacionWinControl(QObject *Sender)
{
    if (ValidacionCamposOK(Sender)) {
        AsignarDescripcionGrupoAnalisis(Sender);
        return;
    }
    if (auto *w = qobject_cast<QWidget *>(Sender)) w->setFocus();
}

// The three texts are gathered first and written at the end. If a look-up throws, those already
// obtained are still shown and the remaining ones come out empty.
void TfCALINCON::Table1CalcFields()
{
    const auto poner = [this](const char *nombre, const QString &valor) {
        // FindField is used so that a calculated field absent from the data set is skipped.
        if (TField *f = Table1->FindField(QString::fromLatin1(nombre))) f->SetAsString(valor);
    };
    QString relacionado, cuenta, descripcion;
    try {
        const QString documento = Table1->FieldByName(QStringLiteral("NumeroDocumento"))->AsString().trimmed();
        if (EsReferenciaII(documento)) {
            const QString informe = ObtenerParteReferencia(QStringLiteral("II"), documento);
            // Only an inspection reference has a related document: the one recorded on the
            // inspection's own row.
            relacionado = Texto(Fila(QStringLiteral("INSPECC"), {informe}, {informe}, QStringLiteral("NumeroDocumento")), 0);
        }
        const int codigo = Table1->FieldByName(QStringLiteral("CodigoCuenta"))->AsInteger();
        if (codigo != 0) {
            const bool proveedor = Table1->FieldByName(QStringLiteral("Origen"))->AsString() == QLatin1String("Proveedor");
            cuenta = Texto(Fila(proveedor ? QStringLiteral("PROVEEDR") : QStringLiteral("CLIENTE"), {QString::number(codigo)}, {},
                                QStringLiteral("Nombre")),
                           0);
        }
        const QString articulo = Table1->FieldByName(QStringLiteral("CodigoArticulo"))->AsString().trimmed();
        if (EsReferenciaOF(articulo)) {
            const QString orden = ObtenerParteReferencia(QStringLiteral("OF"), articulo);
            const QString secuencia = ObtenerParteReferencia(QStringLiteral("SEC"), articulo);
            // The description comes from the operation when the article is an order reference, and
            // from the article file otherwise.
            descripcion = Texto(Fila(QStringLiteral("OORDEN"), {orden, secuencia}, {orden, secuencia}, QStringLiteral("Descripcion")), 0);
        } else if (!articulo.isEmpty()) {
            descripcion = Texto(Fila(QStringLiteral("ARTICULO"), {articulo}, {}, QStringLiteral("Descripcion")), 0);
        }
    } catch (const std::exception &) {
        // A look-up that cannot be read leaves its field empty.
    }
    // Written even when empty, which clears whatever an earlier calculation left.
    poner("DocumentoRelacionado", relacionado);
    poner("NombreCuenta", cuenta);
    poner("DescripcionArticulo", descripcion);
}

// Puts the record in edit, lets the user pick a row from the table that suits the control and
// writes its key, or for the declarant its name. A search that yields no row changes no field.
void TfCALINCON::BuscarDatosDBEdit(QObject *Sender)
{
    try {
        if (!EnEdicion(Table1)) Table1->Edit();
    } catch (const std::exception &) {
        // A refused edit leaves the look-up to write nothing.
    }
    if (!EnEdicion(Table1)) return;
    const auto elegir = [](const char *tabla) { return BuscarRegistro(QString::fromLatin1(tabla), 0, QString()); };
    const auto poner = [this](const char *nombre, const QString &valor) {
        Table1->FieldByName(QString::fromLatin1(nombre))->SetAsString(valor);
    };
    const QString origen = Table1->FieldByName(QStringLiteral("Origen"))->AsString();
    try {
        if (Sender == EditNumeroDocumento || Sender == EditDocumentoRelacionado) {
            // Builds the reference from the key of the chosen row: 1234 and 2 with "AL:" become
            // "AL:1234/2", while without a line only the first value is used, as in "II:57". A
            // result with too few values gives an empty text, which callers treat as nothing
            // chosen.
            const auto clave = [](const Variant &v, const QString &prefijo, bool linea) {
                if (!v.isArray() || v.count() < (linea ? 2 : 1)) return QString();
                return prefijo + ConvertirVariantEnCadena(v[0]) + (linea ? u'/' + ConvertirVariantEnCadena(v[1]) : QString());
            };
            QString documento;
            // The document search follows the text shown in the combo box, while the declarant and
            // account searches read the stored Origen field.
            const QString mostrado = EditOrigen->currentText();
            if (mostrado == QLatin1String("Cliente")) {
                documento = clave(elegir("LALBARAN"), QStringLiteral("AL:"), true);
            } else if (mostrado == QLatin1String("Proveedor")) {
                documento = clave(elegir("LENTRADA"), QStringLiteral("RE:"), true);
            } else if (mostrado == QLatin1String("Inspeccion")) {
                documento = clave(elegir("INSPECC"), QStringLiteral("II:"), false);
            } else if (mostrado == QLatin1String("Interno")) {
                QString respuesta;
                // Both questions are asked in turn. If both are answered "SI" and a row is chosen
                // each time, the work order replaces the manufacturing order.
                ConfirmacionSegunSilencio(QStringLiteral("¿ Desea emitir la No Conformidad de la Orden de Fabricación ?"),
                                          QStringLiteral("NO"), respuesta);
                if (respuesta == QLatin1String("SI")) {
                    const QString of = clave(elegir("OORDEN"), QStringLiteral("OF:"), true);
                    if (!of.isEmpty()) documento = of;
                }
                respuesta.clear();
                ConfirmacionSegunSilencio(QStringLiteral("¿ Desea emitir la No Conformidad de la Orden de Trabajo ?"),
                                          QStringLiteral("NO"), respuesta);
                if (respuesta == QLatin1String("SI")) {
                    const QString ot = clave(elegir("ORDENF"), QStringLiteral("OT:"), false);
                    // Backing out of the second search keeps the order chosen in the first one.
                    if (!ot.isEmpty()) documento = ot;
                }
            }
            // A double click on the related document also ends here, since that field is
            // calculated from the document number. Quantity and article are not filled now but
            // when ValidacionCamposOK runs for the document control.
            if (!documento.isEmpty()) poner("NumeroDocumento", documento);
            return;
        }
        if (Sender == EditDeclarante) {
            // Any origin besides supplier and customer takes the declarant from the operators.
            const char *tabla = origen == QLatin1String("Proveedor") ? "PROVEEDR"
                                : origen == QLatin1String("Cliente") ? "CLIENTE"
                                                                      : "OPERARIO";
            const Variant v = elegir(tabla);
            if (!v.isArray() || v.count() < 1) return;
            // The search returns the code, but Declarante stores the name, hence this second
            // look-up.
            const auto fila = Fila(QString::fromLatin1(tabla), {ConvertirVariantEnCadena(v[0])}, {}, QStringLiteral("Nombre"));
            if (!fila.isEmpty()) poner("Declarante", Texto(fila, 0));
            return;
        }
        const char *tabla = nullptr;
        const char *destino = nullptr;
        if (Sender == EditCodigoCuenta) {
            tabla = origen == QLatin1String("Proveedor") ? "PROVEEDR" : "CLIENTE";
            destino = "CodigoCuenta";
        } else if (Sender == EditCodigoArticulo) {
            tabla = "ARTICULO";
            destino = "CodigoArticulo";
        } else if (TField *grupo = CampoDe(Sender); grupo && !MemoDelGrupo(grupo->FieldName()).isEmpty()) {
            const Variant v = elegir("GRANALIS");
            if (v.isArray() && v.count() > 0) grupo->SetAsString(ConvertirVariantEnCadena(v[0]));
            return;
        }
        // Controls with no search of their own leave here without a dialog.
        if (!tabla) return;
        const Variant v = elegir(tabla);
        if (v.isArray() && v.count() > 0) poner(destino, ConvertirVariantEnCadena(v[0]));
    } catch (const std::exception &) {
        // A value that cannot be read leaves the field as it was.
    }
}
