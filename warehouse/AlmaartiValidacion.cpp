// TfALMAARTI: a new article's defaults, accepting, deleting and cancelling, and the record
// checks run on leaving a validated control and before every post.
#include "warehouse/Almaarti.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/SpeedButton.h"
#include "warehouse/Almamodu.h"

#include <QRegularExpression>
#include <QTabWidget>

QStringList TfALMAARTI::LineasMemo(const QString &Texto)
{
    // An empty memo has no lines, whereas a plain split would give one empty line and make the
    // callers check a blank code. "A\r\nB\r\n" gives "A" and "B". In the expression \r\n comes
    // first so that the pair counts as one break.
    if (Texto.isEmpty()) return {};
    QStringList lineas = Texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (lineas.size() > 1 && lineas.last().isEmpty()) lineas.removeLast();
    return lineas;
}

namespace {

QString ParametroAlmacen(const char *Campo)
{
    // Without open parameters the answer is empty, so the comparisons with "SI" fail and the
    // checks that depend on them are skipped.
    if (!MDAlmacen || !MDAlmacen->Parametros || !MDAlmacen->Parametros->Active()) return QString();
    const TField *f = MDAlmacen->Parametros->FindField(QString::fromLatin1(Campo));
    return f ? f->AsString() : QString();
}

} // namespace

// ---- A new article ---------------------------------------------------------------------------

void TfALMAARTI::Table1BeforeInsert()
{
    if (PageControl1->currentWidget() != TabGeneral) {
        // The mark is on just while the page changes, so that whatever reacts to the change can
        // tell it from one made by the user.
        m_creando = true;
        PageControl1->setCurrentWidget(TabGeneral);
        m_creando = false;
    }
    // The focus is set after the page change because the code is entered on the general page,
    // which has to be showing first.
    EditCodigo->setFocus();
}

void TfALMAARTI::ValoresIniciales()
{
    // The values go straight into the current record, so Table1 must already be on the new article
    // when this is called.
    const auto poner = [this](const char *campo, const Variant &valor) {
        Table1->FieldByName(QString::fromLatin1(campo))->SetValue(valor);
    };
    poner("TipoIVA", Variant(1));
    poner("TipoIVAAlternativo", Variant(1));
    // These flags are text, "SI" or "NO", and not booleans. ControlNumerosSerie starting as "NO"
    // is what gives a new article the lot titles in ActualizarTituloLotes.
    for (const char *c : {"ControlNumerosSerie", "TarifasUdAltVenta", "TraspasoConsignacion", "MontajeAutomatico", "Homologable"})
        poner(c, Variant(QStringLiteral("NO")));
    poner("EmitirCertificadoCalidad", Variant(QStringLiteral("SI")));
}

// ---- Accepting -------------------------------------------------------------------------------

void TfALMAARTI::pbConformeClick(QObject *)
{
    // The state is read once, before Post changes it, and decides between saving a change and
    // entering a new article.
    const TDataSetState estado = Table1->State();
    if (estado == TDataSetState::dsEdit) {
        // An EAbort comes from a failed check that has already warned the user, so the record
        // stays in edition with what was typed. Any other error cancels the change and shows its
        // reason.
        try {
            Table1->Post();
        } catch (const EAbort &) {
        } catch (const std::exception &e) {
            Table1->Cancel();
            MensajeSegunSilencio(QStringLiteral("¡El registro no ha sido modificado! Motivo: ") + QString::fromUtf8(e.what()));
        }
        return;
    }
    // Outside edition and insertion there is nothing to accept.
    if (estado != TDataSetState::dsInsert) return;
    try {
        Table1->Post();
    } catch (const EAbort &) {
        // A failed check has warned already; the article stays as it is.
        return;
    } catch (const std::exception &) {
        // The rows of the pages belong to the article that exists under that code.
        m_altaRechazada = true;
        // Cancel runs Table1BeforeCancel, which would delete the rows associated with the typed
        // code. The flag set above prevents that, and it is cleared on both ways out so that a
        // later cancel by the user behaves normally.
        try {
            Table1->Cancel();
        } catch (...) {
            m_altaRechazada = false;
            throw;
        }
        m_altaRechazada = false;
        // The flow goes on after this message, so a rejected article is also followed by an empty
        // new record.
        MensajeSegunSilencio(TextoErrorAlta);
    }
    // Articles are entered one after another.
    Table1->Insert();
    EditCodigo->setFocus();
}

void TfALMAARTI::Table1BeforePost()
{
    // The previous state is kept now because after the post the table no longer tells whether the
    // article was new or changed.
    EstadoAnterior = Table1->State();
    // A null control asks for every check. Abort stops the post with the exception that
    // pbConformeClick takes as already reported.
    if (!ValidacionDatosOK(nullptr)) Abort();
}

// ---- Deleting and cancelling -----------------------------------------------------------------

void TfALMAARTI::Eliminar1Click(QObject *)
{
    if (Table1->ReadOnly()) {
        MensajeSegunSilencio(QStringLiteral("¡Ud. no tiene autorización para eliminar este registro!"));
        return;
    }
    const TDataSetState s = Table1->State();
    // A record being edited or inserted, a search in progress or an empty table leaves nothing to
    // delete.
    if (EnEdicion(s) || s == TDataSetState::dsSetKey || TModuloDatos::EsTablaVacia(Table1)) return;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Está seguro de querer eliminar el registro y todas sus líneas?"),
                              QStringLiteral("NO"), respuesta);
    // "NO" is the default answer, and anything other than "SI" keeps the record.
    if (respuesta != QLatin1String("SI")) return;
    try {
        EliminarRegistroActual();
    } catch (const EAbort &) {
    } catch (const ENoDisponible &) {
        // This exception is passed on ahead of the general handler below, which would otherwise
        // present it as a record that cannot be deleted.
        throw;
    } catch (const std::exception &) {
        MensajeSegunSilencio(QStringLiteral("¡ Este registro no puede eliminarse !"));
    }
}

// The associated rows are deleted under four conditions together: the article is new, its post was
// not rejected, the focus is away from EditCodigo and a code has been typed. Cancelling a change
// to an existing article never reaches that deletion.
void TfALMAARTI::Table1BeforeCancel()
{
    // Pending edits in the other tables of the form are dropped before Table1 finishes its own
    // cancel. Just the direct children of the form are looked at.
    for (TKRMTable *t : findChildren<TKRMTable *>(Qt::FindDirectChildrenOnly))
        if (t != Table1 && EnEdicion(t)) t->Cancel();
    // A new article abandoned away from its key takes the rows written for it along.
    if (Table1->State() == TDataSetState::dsInsert && !m_altaRechazada && focusWidget() != EditCodigo
        && !CodigoTecleado().isEmpty())
        EliminarDatosAsociados();
}

// ---- Record checks ---------------------------------------------------------------------------

void TfALMAARTI::ValidacionWinControl(QObject *Sender)
{
    // The control being left is also the one that gets the focus back, so the user stays on it
    // until the value passes or the edition is cancelled.
    if (!ValidacionDatosOK(Sender))
        if (auto *w = qobject_cast<QWidget *>(Sender)) w->setFocus();
}

bool TfALMAARTI::ValidacionDatosOK(QObject *Control)
{
    // While an article is being duplicated the checks count as passed.
    if (EstaDuplicando) return true;
    const bool articulo = EnEdicion(Table1);
    const bool especificaciones = EnEdicion(Especificaciones);
    if (!articulo && !especificaciones) return true;
    // On the way to the cancel button the checks are skipped; otherwise a wrong value would warn
    // and take the focus back, and the user could not cancel.
    if (pbCancelar->hasFocus() || focusWidget() == pbCancelar) return true;
    // Decides whether a check applies. A null control, as in a post, runs them all; otherwise the
    // control must be in the list. Leaving EditCodigoEAN runs the EAN check and none of those for
    // customer, supplier or accounts.
    const auto corre = [Control](std::initializer_list<QObject *> controles) {
        if (!Control) return true;
        for (QObject *c : controles)
            if (c == Control) return true;
        return false;
    };
    const auto campo = [this](const char *nombre) { return Table1->FieldByName(QString::fromLatin1(nombre)); };
    bool ok = true;
    // A warning marks the result as failed but does not end the function, so one post can show
    // several warnings in a row.
    const auto aviso = [&ok](const QString &texto) {
        MensajeSegunSilencio(texto);
        ok = false;
    };

    if (articulo) {
        // The current version belongs to the list of versions.
        if (!Control && ParametroAlmacen("ControlVersion") == QLatin1String("SI")) {
            const QString version = campo("Version")->AsString();
            // The comparison ignores case, so "b" is found in a list with "B". With version "C"
            // and the list "A\r\nB", the memo becomes "A\r\nB\r\nC".
            QStringList otras = LineasMemo(campo("OtrasVersiones")->AsString());
            bool esta = false;
            for (const QString &v : otras)
                if (v.compare(version, Qt::CaseInsensitive) == 0) esta = true;
            if (!esta) {
                bool agregar = true;
                if (version.isEmpty()) {
                    QString respuesta;
                    ConfirmacionSegunSilencio(QStringLiteral("¿Desea que la versión por defecto (en blanco) para el artículo no "
                                                             "sea incluida en la lista de Otras Versiones?"),
                                              QStringLiteral("NO"), respuesta);
                    // The question is put in the negative: "SI" means leaving the blank version
                    // out, and any other answer adds it.
                    agregar = respuesta != QLatin1String("SI");
                }
                if (agregar) {
                    otras << version;
                    campo("OtrasVersiones")->SetAsString(otras.join(QStringLiteral("\r\n")));
                }
            }
        }
        if (ModuloDatos && corre({EditCodigoCliente, EditNombreClienteHabitual})) {
            // Code 0 stands for no customer and passes without a lookup; the supplier below
            // follows the same rule.
            const int cliente = campo("CodigoCliente")->AsInteger();
            if (cliente != 0 && !ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("CLIENTE"), QString::number(cliente), QString()))
                aviso(QStringLiteral("¡No existe el Cliente %1!").arg(cliente));
        }
        if (ModuloDatos && corre({EditCodigoProveedor, EditNombreProveedorHabitual})) {
            const int proveedor = campo("CodigoProveedor")->AsInteger();
            if (proveedor != 0
                && !ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("PROVEEDR"), QString::number(proveedor), QString()))
                aviso(QStringLiteral("¡No existe el Proveedor %1!").arg(proveedor));
        }
        // An account may be empty, but if given it must exist and must not be a group. The group
        // test comes second, so a missing account gives a single warning.
        const auto cuenta = [&](const char *nombre, const QString &tipo) {
            const QString codigo = campo(nombre)->AsString();
            if (codigo.isEmpty() || !ModuloDatos) return;
            if (!ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("CUENTA"), codigo, QString()))
                aviso(QStringLiteral("¡No existe la Cuenta de %1 %2!").arg(tipo, codigo));
            else if (ModuloDatos->EsGrupo(codigo))
                aviso(QStringLiteral("¡No puede asignarse un Grupo como Cuenta de %1!").arg(tipo));
        };
        if (corre({EditCuentaVentas, EditTituloCuentaVentas})) cuenta("CuentaVentas", QStringLiteral("Ventas"));
        if (corre({EditCuentaCompras, EditTituloCuentaCompras})) cuenta("CuentaCompras", QStringLiteral("Compras"));
        // The field holds one code per line and each is looked up on its own, so two missing codes
        // give two warnings.
        if (ModuloDatos && corre({EditCodigoGama}))
            for (const QString &linea : LineasMemo(campo("CodigoGama")->AsString()))
                if (!ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("GCNTROL"), linea, QString()))
                    aviso(QStringLiteral("¡No existe la Gama de Control %1!").arg(linea));
        if (corre({EditCodigoEAN})) {
            const QString ean = campo("CodigoEAN")->AsString();
            // The code is checked just when the parameter asks for it. On success the field takes
            // the code returned in nuevo, which may differ from the one typed.
            if (!ean.isEmpty() && ParametroAlmacen("CalcularCodigoEAN") == QLatin1String("SI")) {
                QString nuevo;
                if (TMDAlmacen::CodigoEAN(ean, nuevo))
                    campo("CodigoEAN")->SetAsString(nuevo);
                else
                    aviso(QStringLiteral("El código EAN introducido no es válido"));
            }
        }
        // This runs after the current version may have been added to the list, so that one is
        // measured too. Exactly 20 characters pass; 21 give a warning.
        if (!Control)
            for (const QString &v : LineasMemo(campo("OtrasVersiones")->AsString()))
                if (v.size() > 20) aviso(QStringLiteral("¡La versión supera el número de dígitos máximo (20)!"));
    }

    if (especificaciones && ModuloDatos) {
        const TField *seleccionado = DBGridEspecificaciones->SelectedField();
        // The specification is checked on every post, but on leaving the grid just when the
        // selected column is the code.
        if (!Control || (Control == DBGridEspecificaciones && seleccionado
                         && seleccionado->FieldName() == QLatin1String("CodigoEspecificacion"))) {
            const QString codigo = Especificaciones->FieldByName(QStringLiteral("CodigoEspecificacion"))->AsString();
            if (!codigo.isEmpty()) {
                const Variant valores = ModuloDatos->MirarRegistroSinTabla(QStringLiteral("CODSPECT"), codigo,
                                                                           QStringLiteral("Descripcion;DescripcionAmpliada"));
                // Two fields were requested, so a found record comes back as an array of two
                // values. Anything else counts as not found.
                if (valores.isArray() && valores.count() >= 2) {
                    // The two descriptions are copied from the specification again each time,
                    // replacing whatever the row held.
                    Especificaciones->FieldByName(QStringLiteral("Descripcion"))->SetValue(valores[0]);
                    Especificaciones->FieldByName(QStringLiteral("DescripcionAmpliada"))->SetValue(valores[1]);
                } else {
                    aviso(QStringLiteral("No existe la Especificación Técnica"));
                }
            }
        }
    }
    // The result has two uses: Table1BeforePost aborts the post on false, and ValidacionWinControl
    // returns the focus to the control.
    return ok;
}
