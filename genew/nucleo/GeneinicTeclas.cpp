// The standard keys of every form: the key buffer, Enter as Tab, the keypad's decimal key, the
// function keys that run the form's record commands, and the shortcuts on the active control
// (grids, data-bound edit boxes and memos) and the record viewers.
#include "genew/nucleo/Geneinic.h"

#include "genew/nucleo/GeneinicContextoImpresos.h"
#include "genew/nucleo/GeneinicDialogos.h"
#include "genew/nucleo/GeneinicServiciosModulo.h"
#include "genew/nucleo/GeneinicTeclasControl.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiComponentes.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/Form.h"
#include "platform/ui/MainMenu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QFontDialog>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

#include <algorithm>

int UltimaTeclaPulsada = 0;
bool DesactivarPuntoPorComaDecimal = false;
bool ListadoCancelado = false;
bool ImprimirDirectamente = false;
QStringList ControlesNoVisibles;

namespace {

using geneinic::TipoControl;

constexpr int kTeclaDecimalTecladoNumerico = 110;
constexpr int kTeclaMasTecladoNumerico = 107;
constexpr int kLongitudMaximaBuffer = 10000;
const Qt::KeyboardModifiers kModificadores = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

// The look's replacement for a colour; the colour itself while the looks are not offered.
int ColorMejorado(TfGENEINIC *kernel, int color)
{
    try {
        return kernel->GetBetterColor(color);
    } catch (const ENoDisponible &) {
        return color;
    }
}

bool EsEnter(int tecla)
{
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
}

TDataSet *DataSetDe(TDataSource *fuente)
{
    return fuente ? fuente->DataSet() : nullptr;
}

bool EstaEditando(const TDataSet *d)
{
    if (!d) return false;
    const TDataSetState s = d->State();
    return s == TDataSetState::dsEdit || s == TDataSetState::dsInsert || s == TDataSetState::dsSetKey;
}

bool EsCampoRealTeclas(const TField *f)
{
    if (!f) return false;
    const TFieldType t = f->DataType();
    return t == TFieldType::ftFloat || t == TFieldType::ftCurrency || t == TFieldType::ftBCD
        || t == TFieldType::ftFMTBcd;
}

// The dataset of the form's DataSource1, or none.
TDataSet *DataSetPrincipal(QObject *form)
{
    return DataSetDe(qobject_cast<TDataSource *>(BuscarComponente(form, QStringLiteral("DataSource1"), false)));
}

// The dataset the record viewers show: the grid's, the data-bound edit box's, else the one of
// the form's DataSource1.
TDataSet *DataSetVisor(QObject *form, const geneinic::TControlTeclas &c)
{
    if (c.Tipo == TipoControl::Rejilla || c.Tipo == TipoControl::EdicionDatos) return c.DataSet();
    return DataSetPrincipal(form);
}

// The form's menu item check mark of Ctrl+F5: "Agregar" with or without duplication.
void AlternarAgregarConDuplicacion(QObject *form)
{
    try {
        if (auto *item = qobject_cast<TMenuItem *>(BuscarComponente(form, QStringLiteral("Agregar"), false))) {
            item->SetChecked(!item->Checked());
            item->SetCaption(item->Checked() ? QStringLiteral("&Agregar con Duplicación")
                                             : QStringLiteral("&Agregar"));
        }
    } catch (...) {
    }
}

void PulsarBusquedaEspecial(QObject *form)
{
    try {
        QObject *boton = BuscarComponente(form, QStringLiteral("pbBuscar_BusquedaEspecial"), false);
        if (auto *sb = qobject_cast<TSpeedButton *>(boton)) {
            if (sb->OnClick) sb->OnClick(nullptr);
        } else if (auto *b = qobject_cast<QAbstractButton *>(boton)) {
            b->click();
        }
    } catch (...) {
    }
}

// F2: the calculator on a number field the user may change, or the form's search.
void CalculadoraOBusqueda(TfGENEINIC *kernel, QObject *form, const geneinic::TControlTeclas &c)
{
    auto calculadora = [kernel](TDataSet *d, TField *f) {
        try {
            d->Edit();
            f->SetValue(Variant(kernel->Calculadora(f->AsFloat())));
        } catch (const ENoDisponible &) {
            throw;
        } catch (const std::exception &) {
            MensajeSegunSilencio(QStringLiteral("El registro está siendo bloqueado por otro usuario"));
        }
    };
    switch (c.Tipo) {
    case TipoControl::Rejilla: {
        TField *f = c.Campo();
        if (EsCampoRealTeclas(f) && !c.SoloLectura())
            calculadora(c.DataSet(), f);
        else
            c.DobleClicRejilla();
        return;
    }
    case TipoControl::EdicionDatos: {
        TField *f = c.Campo();
        if (EsCampoRealTeclas(f) && !c.SoloLectura())
            calculadora(c.DataSet(), f);
        else
            EjecutarMetodoPorNombre(form, QStringLiteral("BuscarDatosDBEdit"), c.Control);
        return;
    }
    default:
        if (ExisteMetodo(form, QStringLiteral("BuscarDatosDBEdit")))
            EjecutarMetodoPorNombre(form, QStringLiteral("BuscarDatosDBEdit"), c.Control);
        else if (c.Tipo == TipoControl::Edicion)
            kernel->OnDblClick(c.Control);
        return;
    }
}

// Ctrl+T: the standard text whose code was typed, added to the control's text.
void InsertarTextoEstandar(TfGENEINIC *kernel, const geneinic::TControlTeclas &c)
{
    QString codigo;
    switch (c.Tipo) {
    case TipoControl::Rejilla:
        codigo = ObtenerElementoDesdeFinal(1, kernel->BufferFormKeyDown, QStringLiteral("|"));
        break;
    case TipoControl::EdicionDatos:
    case TipoControl::Edicion:
    case TipoControl::MemoDatos:
    case TipoControl::Memo:
        codigo = c.Texto();
        break;
    default:
        return;
    }
    try {
        const QString estandar = geneinic::Servicio(ServiciosModuloDatos().getTextoFromTEXTO, "GetTextoFromTEXTO")(codigo);
        if (estandar.isEmpty()) return;
        switch (c.Tipo) {
        case TipoControl::Rejilla:
        case TipoControl::EdicionDatos:
        case TipoControl::MemoDatos: {
            TField *f = c.Campo();
            if (!f) return;
            c.DataSet()->Edit();
            f->SetAsString(TfGENEINIC::AgregarTextoEstandar(estandar, f->AsString()));
            return;
        }
        default:
            c.AsignarTexto(TfGENEINIC::AgregarTextoEstandar(estandar, c.TextoPropio()));
            return;
        }
    } catch (const std::exception &e) {
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible asignar el texto! Motivo: ") + TextoExcepcion(e));
    }
}

// F8 in administrator mode: the control whose reference the main window's caption shows goes
// into the invisible-control list.
void AgregarControlNoVisible(QObject *form)
{
    QWidget *principal = generuti::FormularioPrincipal();
    const QString titulo = principal ? principal->windowTitle() : QString();
    const QString referencia = titulo.section(u' ', 0, 0);
    const QString componente = referencia.section(u'.', 1);
    auto anadir = [](const QString &entrada) {
        auto it = std::lower_bound(ControlesNoVisibles.begin(), ControlesNoVisibles.end(), entrada);
        if (it == ControlesNoVisibles.end() || *it != entrada) ControlesNoVisibles.insert(it, entrada);
    };
    const geneinic::TControlTeclas rejilla(BuscarComponente(form, componente, false));
    if (componente.isEmpty() || rejilla.Tipo != TipoControl::Rejilla) {
        anadir(referencia);
        return;
    }
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Desea agregar la rejilla completa a la lista de controles?"),
                              QStringLiteral("NO"), respuesta);
    if (respuesta == QLatin1String("SI")) {
        anadir(referencia);
        return;
    }
    if (!rejilla.Fuente()) {
        MensajeSegunSilencio(QStringLiteral("¡No ha sido agregada la columna a la lista de controles!. Intente activar los datos asociados a la rejilla."));
        return;
    }
    TDataSet *d = rejilla.DataSet();
    if (d && d->FieldCount() > 0)
        if (TField *f = rejilla.Campo()) anadir(referencia + u'.' + f->objectName());
}

// The key code as the platform's virtual-key code: the buffer and UltimaTeclaPulsada hold it.
int CodigoVirtual(int tecla, Qt::KeyboardModifiers shift)
{
    const bool teclado = shift.testFlag(Qt::KeypadModifier);
    if (teclado) {
        if (tecla >= Qt::Key_0 && tecla <= Qt::Key_9) return 96 + (tecla - Qt::Key_0);
        switch (tecla) {
        case Qt::Key_Period:
        case Qt::Key_Comma: return kTeclaDecimalTecladoNumerico;
        case Qt::Key_Plus: return kTeclaMasTecladoNumerico;
        case Qt::Key_Minus: return 109;
        case Qt::Key_Asterisk: return 106;
        case Qt::Key_Slash: return 111;
        default: break;
        }
    }
    if ((tecla >= Qt::Key_0 && tecla <= Qt::Key_9) || (tecla >= Qt::Key_A && tecla <= Qt::Key_Z)) return tecla;
    if (tecla >= Qt::Key_F1 && tecla <= Qt::Key_F24) return 112 + (tecla - Qt::Key_F1);
    switch (tecla) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Semicolon: return 186;
    case Qt::Key_Plus:
    case Qt::Key_Equal: return 187;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Period: return 190;
    case Qt::Key_Slash: return 191;
    default: return tecla > 0 && tecla < 256 ? tecla : 0;
    }
}

// The message that moves the focus to the next control in tab order, posted to the form.
void EnfocarSiguienteControl(QWidget *form)
{
    QPointer<QWidget> destino = form;
    QMetaObject::invokeMethod(form, [destino] {
        if (!destino) return;
        QWidget *actual = destino->focusWidget();
        if (!actual) return;
        for (QWidget *w = actual->nextInFocusChain(); w && w != actual; w = w->nextInFocusChain()) {
            if (!destino->isAncestorOf(w) || !w->isEnabled() || !w->isVisibleTo(destino)
                || !(w->focusPolicy() & Qt::TabFocus))
                continue;
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }, Qt::QueuedConnection);
}

} // namespace

void TfGENEINIC::FormKeyDownStandard(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift,
                                     const QString &, const QString &)
{
    const Qt::KeyboardModifiers mods = Shift & kModificadores;
    const int virtual_ = CodigoVirtual(Key, Shift);
    if (BufferFormKeyDown.size() > kLongitudMaximaBuffer) BufferFormKeyDown.clear();
    BufferFormKeyDown += (mods != Qt::NoModifier || virtual_ < 40 || virtual_ > 122) ? QChar(u'|') : QChar(virtual_);
    BufferFormKeyDown = ReemplazarRepetidamente(QStringLiteral("||"), QStringLiteral("|"), BufferFormKeyDown);

    try {
        UltimaTeclaPulsada = virtual_;
        QObject *form = Sender;
        auto *ventana = qobject_cast<QWidget *>(Sender);
        const geneinic::TControlTeclas c = geneinic::TControlTeclas::Activo(ventana);
        const bool esRejilla = c.Tipo == TipoControl::Rejilla;
        const bool ctrl = mods == Qt::ControlModifier;
        const bool ninguno = mods == Qt::NoModifier;

        if (IntroComoTabulador && ninguno && EsEnter(Key) && c.Tipo != TipoControl::MemoDatos
            && c.Tipo != TipoControl::Memo)
            Key = Qt::Key_Tab;

        if (ctrl && Key == Qt::Key_F5) AlternarAgregarConDuplicacion(form);
        if (mods == Qt::ShiftModifier && Key == Qt::Key_F5 && esRejilla && EstaEditando(c.DataSet())) {
            auto *tabla = qobject_cast<TKRMTable *>(c.DataSet());
            if (!ModuloDatos) geneinic::ServicioNoDisponible("PosicionUltima");
            const QString posicion = ModuloDatos->PosicionUltima(tabla);
            geneinic::Servicio(ServiciosModuloDatos().duplicarValorCampo, "DuplicarValorCampo")(
                tabla, c.Campo() ? c.Campo()->FieldName() : QString(), posicion);
        }
        if (mods == (Qt::ControlModifier | Qt::AltModifier) && Key == Qt::Key_C && esRejilla)
            geneinic::Servicio(ServiciosModuloDatos().copiarRegistroAlBuffer, "CopiarRegistroAlBuffer")(c.DataSet());
        if (mods == (Qt::ControlModifier | Qt::AltModifier) && Key == Qt::Key_V && esRejilla && EstaEditando(c.DataSet()))
            geneinic::Servicio(ServiciosModuloDatos().pegarRegistroDelBuffer, "PegarRegistroDelBuffer")(
                c.DataSet(), QStringLiteral("SinIndices"));
        if (ctrl && Key == Qt::Key_L
            && (esRejilla || c.Tipo == TipoControl::RejillaTexto || c.Tipo == TipoControl::Memo
                || c.Tipo == TipoControl::MemoDatos)) {
            bool aceptada = false;
            const QFont fuente = QFontDialog::getFont(&aceptada, c.Control->font(), ventana);
            if (aceptada) {
                if (esRejilla) c.AsignarFuenteRejilla(fuente, ColorMejorado(this, 0x800000));
                else c.Control->setFont(fuente);
            }
        }
        if (ctrl && Key == Qt::Key_Z) VisualizarCamposRegistro(DataSetVisor(form, c));
        if (ctrl && Key == Qt::Key_Plus && virtual_ == kTeclaMasTecladoNumerico)
            EjecutarMetodoPorNombre(this, QStringLiteral("CamposUsuarioClick"), form);
        if (ctrl && Key == Qt::Key_R) {
            if (esRejilla) {
                VisualizarResponsabilidadDocumental(c.DataSet());
            } else {
                TDataSet *d = DataSetPrincipal(form);
                if (d && d->State() == TDataSetState::dsBrowse) VisualizarResponsabilidadDocumental(d);
            }
        }
        if (ctrl && Key == Qt::Key_G && esRejilla)
            geneinic::Servicio(ServiciosModuloDatos().redimensionarDBGrid, "RedimensionarDBGrid")(c.Control);
        if (ctrl && Key == Qt::Key_H && esRejilla) c.RestaurarColumnas();
        if (ninguno && Key == Qt::Key_F2) CalculadoraOBusqueda(this, form, c);
        if (ctrl && Key == Qt::Key_B) PulsarBusquedaEspecial(form);
        if (ctrl && Key == Qt::Key_I)
            geneinic::Servicio(ServiciosModuloDatos().inicializaCampoControl, "InicializaCampoControl")(c.Control);
        if (ctrl && Key == Qt::Key_S && esRejilla) c.AlternarMultiSeleccion();
        if (ctrl && Key == Qt::Key_T) InsertarTextoEstandar(this, c);
        if (ninguno && Key == Qt::Key_F8 && ModoAdministradorActivado == QLatin1String("SI"))
            AgregarControlNoVisible(form);
        if (ninguno && Key == Qt::Key_F3) {
            QObject *boton = BuscarComponente(form, QStringLiteral("pbAceptar"), false);
            if (!boton) boton = BuscarComponente(form, QStringLiteral("pbGrabar"), false);
            if (auto *w = qobject_cast<QWidget *>(boton)) w->setFocus(Qt::OtherFocusReason);
        }
        if (ninguno && Key == Qt::Key_F5) EjecutarMetodoSinParametros(form, QStringLiteral("AgregarClick"));
        if (ninguno && Key == Qt::Key_F6) EjecutarMetodoSinParametros(form, QStringLiteral("Eliminar1Click"));
        if (ninguno && Key == Qt::Key_F7) {
            const auto &dictado = DialogosNucleo().alternarDictado;
            if (!dictado) throw ENoDisponible(QStringLiteral("AlternarDictado"));
            dictado(c.Control);
        }
        if (ninguno && Key == Qt::Key_F10) {
            for (QObject *o : form->children())
                if (auto *menu = qobject_cast<TMainMenu *>(o)) {
                    EjecutarShortCutMenu(menu->Items(), QKeySequence(Qt::Key_F10));
                    break;
                }
        }
        if (ninguno && Key == Qt::Key_F11) EjecutarMetodoSinParametros(form, QStringLiteral("Buscar1Click"));
        if (ninguno && Key == Qt::Key_F12) EjecutarMetodoSinParametros(form, QStringLiteral("FiltrarRegistros1Click"));
        if (ninguno && Key == Qt::Key_Escape) EjecutarMetodoSinParametros(form, QStringLiteral("pbCancelarClick"));
        if (ctrl && EsEnter(Key) && esRejilla)
            EjecutarMetodoPorNombre(form, c.Control->objectName() + QStringLiteral("EditButtonClick"), c.Control);
        if (ctrl && Key == Qt::Key_M) AccesoMensajeriaInterna(QString());
        if (Key == Qt::Key_Escape) ListadoCancelado = true;
        if (ctrl && Key == Qt::Key_P && c.Control && c.Control->objectName() == QLatin1String("EditFormatoImpreso")
            && geneinic::Servicio(ServiciosModuloDatos().accesoProgramaAutorizado, "AccesoProgramaAutorizado")(
                QString::number(CodigoUsuarioActual), QStringLiteral("Configuración de Impresos"), QString()))
            AbrirImpresosEnContexto(c.Control);
        if (ctrl && Key == Qt::Key_A) VisualizarHistorialRegistroAccesos(DataSetVisor(form, c));
        if (ctrl && Key == Qt::Key_D)
            if (QObject *item = BuscarComponente(form, QStringLiteral("DocumentacionElectronica1"), false))
                EjecutarMetodoPorNombre(form, QStringLiteral("DocumentacionElectronica1Click"), item);
        if (ctrl && Key == Qt::Key_Q && (esRejilla || c.Tipo == TipoControl::EdicionDatos)) {
            auto *f = qobject_cast<TForm *>(form);
            if (IrARegistroReferenciado(c.Campo()) && !(f && f->FormStyle() == TFormStyle::fsMDIChild)) {
                if (f) f->Close();
                else if (ventana) ventana->close();
            }
        }
    } catch (const ENoDisponible &e) {
        // A key whose service this build does not offer yet says so, as a menu entry does.
        GestionExcepciones(Sender, e);
    } catch (...) {
        // the key's action failed: nothing further is tried for this key
    }
}

void TfGENEINIC::FormKeyPressStandard(QObject *Sender, QChar &Key, const QString &, const QString &)
{
    auto *ventana = qobject_cast<QWidget *>(Sender);
    const geneinic::TControlTeclas c = geneinic::TControlTeclas::Activo(ventana);
    const bool rejilla = c.Tipo == TipoControl::Rejilla || c.Tipo == TipoControl::RejillaTexto;
    if (IntroComoTabulador && Key == u'\r') {
        if (rejilla) {
            Key = u'\t';
        } else if (c.Tipo != TipoControl::Memo && c.Tipo != TipoControl::MemoDatos) {
            Key = QChar();
            if (ventana) EnfocarSiguienteControl(ventana);
        }
    }
    const bool decimalTeclado = UltimaTeclaPulsada == kTeclaDecimalTecladoNumerico;
    const bool campoHora = (c.Tipo == TipoControl::Rejilla || c.Tipo == TipoControl::EdicionDatos)
        && geneinic::EsCampoHora(c.Campo());
    if (!DesactivarPuntoPorComaDecimal && Key == u'.' && decimalTeclado && !campoHora) Key = u',';
    if (Key == u'.' && decimalTeclado && campoHora) Key = u':';
}

void TfGENEINIC::OnKeyUpStandard(QObject *, int &, Qt::KeyboardModifiers)
{
    MomentoUltimaActividad = QDateTime::currentDateTime();
}

void TfGENEINIC::OnMouseMoveStandard(QObject *, Qt::KeyboardModifiers, int, int)
{
    MomentoUltimaActividad = QDateTime::currentDateTime();
}

bool TfGENEINIC::EjecutarShortCutMenu(QObject *Item, const QKeySequence &Atajo)
{
    auto *item = qobject_cast<TMenuItem *>(Item);
    if (!item) return false;
    if (!item->ShortCut().isEmpty() && item->ShortCut() == Atajo && item->Enabled() && item->Visible()) {
        item->Click();
        return true;
    }
    for (int i = 0; i < item->Count(); ++i)
        if (EjecutarShortCutMenu(item->Items(i), Atajo)) return true;
    return false;
}

QString TfGENEINIC::AgregarTextoEstandar(const QString &TextoEstandar, const QString &TextoActual)
{
    QString texto;
    if (TextoEstandar.isEmpty())
        texto = TextoActual;
    else if (TextoActual.isEmpty())
        texto = TextoEstandar;
    else
        texto = TextoActual + QStringLiteral("\r\n") + TextoEstandar;
    texto = QuitarCRLFFinal(texto);
    qsizetype inicio = 0, fin = texto.size();
    while (inicio < fin && texto.at(inicio).unicode() <= 32) ++inicio;
    while (fin > inicio && texto.at(fin - 1).unicode() <= 32) --fin;
    return texto.mid(inicio, fin - inicio);
}
