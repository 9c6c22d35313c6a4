// TfPEDIPEDI: the production actions of the current order line: launching a manufacturing
// order, its variable structure and the availability of its components.
#include "sales/Pedipedi.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/ui/Form.h"
#include "sales/PEDICOMP.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QMetaObject>

#include <memory>

namespace {

// A question whose answer "NO" stops the action.
bool Continuar(const QString &Pregunta)
{
    // Only the exact answer "NO" stops the action; any other text, even an empty one, lets it go
    // on.
    QString respuesta;
    ConfirmacionSegunSilencio(Pregunta, QStringLiteral("NO"), respuesta);
    return respuesta != QLatin1String("NO");
}

void PonerTexto(QObject *Forma, const char *Nombre, const QString &Texto)
{
    // The search covers nested children by object name, and a name that is not found is skipped
    // silently. The two casts come first because neither a combo box nor a plain text memo has a
    // "text" property: setting it would change nothing on screen.
    QObject *c = Forma->findChild<QObject *>(QString::fromLatin1(Nombre));
    // A combo box takes the text as its current text, a memo as its plain text.
    if (auto *combo = qobject_cast<QComboBox *>(c)) combo->setCurrentText(Texto);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(c)) memo->setPlainText(Texto);
    else if (c) c->setProperty("text", Texto);
}

} // namespace

// Refusals and questions come first, then the texts are gathered, and last the dialog is filled
// and shown. Nothing is written to the order here, so leaving at any check has no effect on it.
void TfPEDIPEDI::LanzarOrdenFabricacion1Click(QObject *)
{
    if (!Table2->Active() || TModuloDatos::EsTablaVacia(Table2)) return;
    // A line being edited holds values not yet posted, and the dialog would be filled from them.
    if (EnEdicion(Table2)) {
        MensajeSegunSilencio(QStringLiteral("¡Debe cancelar o confirmar la edición previamente!"));
        return;
    }
    if (TextoCampo(Table2, QStringLiteral("Estado")) == QLatin1String("Previsto")) {
        MensajeSegunSilencio(QStringLiteral("¡No puede lanzar una Orden de Fabricación de una previsión!"));
        return;
    }
    const int orden = EnteroCampo(Table2, QStringLiteral("NumeroOrden"));
    // Order number 0 means the line has none yet, so the extra question is asked only for a line
    // already launched.
    if (orden != 0
        && !Continuar(QStringLiteral("¡Ya existe una Orden de Fabricación con el Número: ") + QString::number(orden)
                      + QStringLiteral(" asociada a la línea!. ¿Desea continuar igualmente?")))
        return;
    const QString articulo = TextoCampo(Table2, QStringLiteral("CodigoArticulo"));
    if (!EsArticuloSinPrefijo(articulo)) {
        MensajeSegunSilencio(QStringLiteral("¡La línea del pedido debe contener un artículo!"));
        return;
    }
    if (!Continuar(QStringLiteral("¿Realmente desea lanzar la Orden de Fabricación?"))) return;

    // The route of the article and version; none when RUTA has no row for them.
    const QString version = TextoCampo(Table2, QStringLiteral("Version"));
    const QString ruta = almacen::PrimerValor(QStringLiteral("SELECT TOP 1 CodigoRuta FROM RUTA WHERE CodigoArticulo = ")
                                              + almacen::Literal(articulo) + QStringLiteral(" AND Version = ")
                                              + almacen::Literal(version));
    // With "A77" and "3" the remarks begin "Su Pedido N. A77/3"; what follows goes on a new line.
    QString observaciones = QStringLiteral("Su Pedido N. ") + TextoCampo(Table1, QStringLiteral("SuPedido")) + u'/'
        + TextoCampo(Table2, QStringLiteral("SuLineaPedido"));
    // The line's own remarks take precedence; those of the route are queried only when the line
    // has none.
    const QString propias = TextoCampo(Table2, QStringLiteral("Observaciones"));
    if (!propias.isEmpty()) observaciones += kCRLF + propias;
    else
        observaciones += kCRLF
            + QuitarCRLFFinal(almacen::PrimerValor(QStringLiteral("SELECT Observaciones FROM RUTA WHERE CodigoArticulo = ")
                                                   + almacen::Literal(articulo) + QStringLiteral(" AND CodigoRuta = ")
                                                   + almacen::Literal(ruta)));

    // The launch dialog, filled with the line; the user completes the launch in it.
    std::unique_ptr<QWidget> dialogo(CrearFormularioPorClase(QStringLiteral("TfPRODORDA"), nullptr));
    // The form is created by class name, so a null result has to be caught before the first
    // property is set. It has no parent: the unique_ptr owns it and destroys it when the method
    // ends.
    if (!dialogo) throw ENoDisponible(QStringLiteral("TfPRODORDA"));
    dialogo->setProperty("EsImportacionPedido", true);
    PonerTexto(dialogo.get(), "EditDescripcion", TextoCampo(Table2, QStringLiteral("Descripcion")));
    PonerTexto(dialogo.get(), "EditNumeroPedido",
               QString::number(NumeroPedido()) + u'/' + QString::number(EnteroCampo(Table2, QStringLiteral("Linea"))));
    PonerTexto(dialogo.get(), "EditCodigoArticulo", articulo);
    PonerTexto(dialogo.get(), "EditCodigoCliente", TextoCampo(Table1, QStringLiteral("CodigoCliente")));
    PonerTexto(dialogo.get(), "EditCantidad", Table2->FieldByName(QStringLiteral("Cantidad"))->AsString());
    PonerTexto(dialogo.get(), "EditFechaEntrega", Table2->FieldByName(QStringLiteral("FechaEntrega"))->DisplayText());
    PonerTexto(dialogo.get(), "EditVersion", version);
    PonerTexto(dialogo.get(), "EditObservaciones", observaciones);
    // Starts as true because a dialog without an invokable ValidacionDatosOK leaves it untouched,
    // and that counts as valid.
    bool valido = true;
    QObject *boton = dialogo->findChild<QObject *>(QStringLiteral("pbImportar_Pedido"));
    QMetaObject::invokeMethod(dialogo.get(), "ValidacionDatosOK", Q_RETURN_ARG(bool, valido), Q_ARG(QObject *, boton));
    // A failed validation does not stop the launch dialog: it only moves the focus to the article,
    // and the dialog still opens for the user to correct the data.
    if (!valido)
        if (auto *edit = dialogo->findChild<QWidget *>(QStringLiteral("EditCodigoArticulo"))) edit->setFocus();
    if (auto *forma = qobject_cast<TForm *>(dialogo.get())) forma->ShowModal();
}

// The line's key and article are left in members of this form before the dialog is built, because
// the dialog receives nothing but this form.
void TfPEDIPEDI::IntroduccionEstructurasVariables1Click(QObject *)
{
    if (!Table2->Active() || TModuloDatos::EsTablaVacia(Table2)) return;
    NumeroRegistroEstructura = NumeroPedido();
    LineaRegistroEstructura = EnteroCampo(Table2, QStringLiteral("Linea"));
    CodigoArticuloEstructura = TextoCampo(Table2, QStringLiteral("CodigoArticulo"));
    VersionEstructura = TextoCampo(Table2, QStringLiteral("Version"));
    auto dialogo = std::make_unique<TfPEDICOMP>(this);
    dialogo->ShowModal();
}

void TfPEDIPEDI::AccesoDisponibilidadComponentes1Click(QObject *)
{
    if (!Table2->Active() || TModuloDatos::EsTablaVacia(Table2)) return;
    // Both modules are checked before any work, so a missing one raises an error without opening
    // the query.
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.VersionARuta"));
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.LlamarPrograma"));
    const QString articulo = TextoCampo(Table2, QStringLiteral("CodigoArticulo"));
    // The query form is filled with a route, not a version, so the line's version is translated
    // first.
    const QString ruta = MDAlmacen->VersionARuta(articulo, TextoCampo(Table2, QStringLiteral("Version")), QString());
    // A user without permission for the query gets no message from this method; it simply ends.
    if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Consulta de Disponibilidad de Componentes")))
        return;
    // Unlike the launch dialog, this window is not owned or destroyed here, and it stays in use
    // after the method returns.
    QWidget *consulta = ModuloDatos->LlamarPrograma(QStringLiteral("TfPRODCDIS"), QStringLiteral("fPRODCDIS"));
    if (!consulta) return;
    PonerTexto(consulta, "EditCodigoArticulo", articulo);
    PonerTexto(consulta, "EditCodigoRuta", ruta);
    PonerTexto(consulta, "EditCantidad", Table2->FieldByName(QStringLiteral("Cantidad"))->AsString());
    // The line's own manufacturing order: what it reserves is not taken from its own need.
    consulta->setProperty("NumeroOrden", EnteroCampo(Table2, QStringLiteral("NumeroOrden")));
    // Called last, since the query has to find the article, route, quantity and order number
    // already set. It goes by name because only a QWidget is known here.
    QMetaObject::invokeMethod(consulta, "pbAplicarClick", Q_ARG(QObject *, consulta));
}
