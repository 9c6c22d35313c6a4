#include "genew/dialogos/Genemens.h"

#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicAspecto.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiHooks.h"

#include "ui_Genemens.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

QString MensajeTipo;
QString MensajeTexto;
QString MensajeRespuesta;
QString MensajeValorDefecto;
TfGENEMENS *fGENEMENS = nullptr;

namespace {

// The box's designed height (outer) and client height: the difference is the window frame.
constexpr int kAlturaDiseno = 204;
constexpr int kMarcoVentana = 204 - 175;
constexpr int kLadoImagen = 48;

const QString kSelStart = QStringLiteral(":SelStart:");
const QString kSelEnd = QStringLiteral(":SelEnd:");

int EscalarMensaje(int valor)
{
    return fGENEINIC ? fGENEINIC->ScaleValue(valor) : valor;
}

// The kernel's side-menu offset: forms centred over the main window move right by it while
// the main window shows its side menu.
int DesplazamientoMenuLateral()
{
    return ModalidadInterfazOperativa == QLatin1String("Lateral") ? EscalarMensaje(100) : 0;
}

// Shows or hides a control only when it is not so already (a control never shown or hidden
// by the box yet would follow the box when shown: it gets its state once).
void PonerVisible(QWidget *control, bool visible)
{
    if (control->isHidden() == visible || !control->testAttribute(Qt::WA_WState_ExplicitShowHide))
        control->setVisible(visible);
}

QString TraducirMensaje(const QString &texto)
{
    return TModuloDatos::GetMsgIdioma(texto);
}

} // namespace

TfGENEMENS::TfGENEMENS(QWidget *parent) : QDialog(parent), ui(new Ui::TfGENEMENS)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fGENEMENS"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    PanelMensaje = ui->PanelMensaje;
    ImagenInformacion = ui->ImagenInformacion;
    ImagenExclamacion = ui->ImagenExclamacion;
    ImagenInterrogacion = ui->ImagenInterrogacion;
    ImagenError = ui->ImagenError;
    TextoMensaje = ui->TextoMensaje;
    PanelRespuesta = ui->PanelRespuesta;
    EditRespuesta = ui->EditRespuesta;
    PanelControl = ui->PanelControl;
    pbSI = ui->pbSI;
    pbAceptar = ui->pbAceptar;
    pbNO = ui->pbNO;

    const std::pair<QLabel *, QStyle::StandardPixmap> imagenes[] = {
        {ImagenInformacion, QStyle::SP_MessageBoxInformation},
        {ImagenExclamacion, QStyle::SP_MessageBoxWarning},
        {ImagenInterrogacion, QStyle::SP_MessageBoxQuestion},
        {ImagenError, QStyle::SP_MessageBoxCritical},
    };
    for (const auto &[imagen, icono] : imagenes)
        imagen->setPixmap(style()->standardIcon(icono).pixmap(kLadoImagen, kLadoImagen));

    // Nothing in the message panel takes the focus.
    for (QWidget *w : PanelMensaje->findChildren<QWidget *>()) w->setFocusPolicy(Qt::NoFocus);
    // Key preview: the keys of the answer field and the buttons reach the box first.
    for (QWidget *w : {static_cast<QWidget *>(EditRespuesta), static_cast<QWidget *>(pbSI),
                       static_cast<QWidget *>(pbAceptar), static_cast<QWidget *>(pbNO)})
        w->installEventFilter(this);

    connect(pbAceptar, &QPushButton::clicked, this, &TfGENEMENS::Aceptar);
    connect(pbSI, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(pbNO, &QPushButton::clicked, this, [this] { done(mrNo); });
}

TfGENEMENS::~TfGENEMENS()
{
    if (m_cursorCambiado) QGuiApplication::restoreOverrideCursor();
    delete ui;
    // The box lives until the program ends: its shared values go with it.
    MensajeTipo.clear();
    MensajeTexto.clear();
    MensajeRespuesta.clear();
    MensajeValorDefecto.clear();
}

void TfGENEMENS::ColocarPaneles()
{
    const int ancho = width();
    int abajo = height();
    const int altoControl = PanelControl->height();
    abajo -= altoControl;
    PanelControl->setGeometry(0, abajo, ancho, altoControl);
    if (!PanelRespuesta->isHidden()) {
        const int altoRespuesta = PanelRespuesta->height();
        abajo -= altoRespuesta;
        PanelRespuesta->setGeometry(0, abajo, ancho, altoRespuesta);
    }
    PanelMensaje->setGeometry(0, 0, ancho, qMax(0, abajo));
}

void TfGENEMENS::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    ColocarPaneles();
}

QLabel *TfGENEMENS::ImagenVisible() const
{
    for (QLabel *imagen : {ImagenInformacion, ImagenExclamacion, ImagenInterrogacion, ImagenError})
        if (!imagen->isHidden()) return imagen;
    return nullptr;
}

void TfGENEMENS::FormShow(QObject *)
{
    // 1. The default cursor while the box is up.
    if (!m_cursorCambiado && qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
        m_cursorCambiado = true;
    }

    // 2. and 6. The designed height, less the answer panel.
    int alto = EscalarMensaje(kAlturaDiseno) - kMarcoVentana;
    pbSI->move(pbSI->x(), pbAceptar->y());
    pbNO->move(pbNO->x(), pbAceptar->y());
    alto -= PanelRespuesta->height();

    // 4. The user's look; 5. the text.
    if (fGENEINIC) {
        // The look is dressed again only when it, the box's width or a button's caption
        // changed since the box was last dressed.
        THuellaAspecto huella = HuellaAspecto(*fGENEINIC);
        huella.Valores << width();
        for (QPushButton *boton : {pbSI, pbAceptar, pbNO}) huella.Textos << boton->text();
        if (!m_aspectoAplicado || !(huella == *m_aspectoAplicado)) {
            fGENEINIC->ConfigurarAspecto(this);
            m_aspectoAplicado = std::make_unique<THuellaAspecto>(std::move(huella));
        }
    }
    TextoMensaje->setText(MensajeTexto);
    OldTextoMensajeFontSize = TextoMensaje->font().pointSize();

    // 7. By kind. Each picture, button and the answer panel goes straight to the state the
    // kind wants, so a box shown again for the same kind moves nothing.
    QLabel *imagen = nullptr;
    QWidget *foco = nullptr;
    QPushButton *defecto = nullptr;
    bool conAceptar = false, conSiNo = false, conRespuesta = false;
    if (MensajeTipo == QLatin1String("I") || MensajeTipo == QLatin1String("A") || MensajeTipo == QLatin1String("E")) {
        setWindowTitle(MensajeTipo == QLatin1String("I")   ? QStringLiteral("Información")
                       : MensajeTipo == QLatin1String("A") ? QStringLiteral("Advertencia")
                                                           : QStringLiteral("Error"));
        imagen = MensajeTipo == QLatin1String("I")   ? ImagenInformacion
                 : MensajeTipo == QLatin1String("A") ? ImagenExclamacion
                                                     : ImagenError;
        conAceptar = true;
        defecto = pbAceptar;
        foco = pbAceptar;
    } else if (MensajeTipo == QLatin1String("C")) {
        setWindowTitle(QStringLiteral("Confirmar"));
        imagen = ImagenInterrogacion;
        conSiNo = true;
        defecto = MensajeValorDefecto == QLatin1String("SI") ? pbSI : pbNO;
        foco = defecto;
    } else if (MensajeTipo == QLatin1String("P")) {
        setWindowTitle(QStringLiteral("Pregunta"));
        imagen = ImagenInterrogacion;
        conRespuesta = true;
        alto += PanelRespuesta->height();
        conAceptar = true;
        defecto = pbAceptar;
        foco = EditRespuesta;
        // 8. The answer field.
        const bool clave = MensajeRespuesta == QLatin1String("Password");
        EditRespuesta->setEchoMode(clave ? QLineEdit::Password : QLineEdit::Normal);
        EditRespuesta->setText(clave ? QString() : MensajeRespuesta);
    }
    for (QPushButton *boton : {pbSI, pbAceptar, pbNO})
        if (boton != defecto) boton->setDefault(false);
    for (QLabel *otra : {ImagenInformacion, ImagenExclamacion, ImagenInterrogacion, ImagenError})
        if (otra != imagen) PonerVisible(otra, false);
    PonerVisible(PanelRespuesta, conRespuesta);
    PonerVisible(pbAceptar, conAceptar);
    PonerVisible(pbSI, conSiNo);
    PonerVisible(pbNO, conSiNo);
    if (defecto) defecto->setDefault(true);
    if (imagen) {
        imagen->setGeometry(ImagenInformacion->geometry());
        PonerVisible(imagen, true);
    }
    resize(width(), alto);
    ColocarPaneles();
    if (foco) foco->setFocus(Qt::OtherFocusReason);

    // 3. Centred over the main window once it has been activated.
    if (fGENEINIC && fGENEINIC->MainFormActivated) {
        if (QWidget *principal = generuti::FormularioPrincipal()) {
            const QRect p = principal->frameGeometry();
            const int altoCaja = alto + kMarcoVentana;
            move(p.left() + (p.width() - width()) / 2, p.top() + (p.height() - altoCaja) / 2);
        }
    }

    // 9.
    TextoMensaje->setText(MensajeTexto);
}

void TfGENEMENS::FormActivate(QObject *)
{
    // 1. Translation.
    setWindowTitle(TraducirMensaje(windowTitle()));
    TextoMensaje->setText(TraducirMensaje(TextoMensaje->text()));
    if (fGENEINIC) fGENEINIC->SetInternacionalizacion(this, QString());
    for (QPushButton *boton : {pbSI, pbAceptar, pbNO}) {
        QString sinMarca = boton->text();
        sinMarca.remove(u'&');
        const QString traducido = TraducirMensaje(boton->text());
        // An untranslated caption keeps its accelerator.
        if (traducido != sinMarca) boton->setText(traducido);
    }
    update();

    // 2. The selection markers of a prompt's answer.
    const QString texto = EditRespuesta->text();
    const qsizetype inicio = MensajeTipo == QLatin1String("P") ? texto.indexOf(kSelStart) : -1;
    if (inicio >= 0) {
        const qsizetype fin = texto.indexOf(kSelEnd, inicio);
        auto limpio = [](QString t) {
            t.remove(kSelStart);
            t.remove(kSelEnd);
            return t;
        };
        EditRespuesta->setText(limpio(texto));
        const int desde = int(limpio(texto.left(inicio)).size());
        const int hasta = fin < 0 ? desde : int(limpio(texto.left(fin)).size());
        EditRespuesta->setCursorPosition(desde);
        if (hasta > desde) EditRespuesta->setSelection(hasta, desde - hasta);
    }

    // 3. Centred over the working area beside the side menu.
    if (fGENEINIC && fGENEINIC->MainFormActivated) move(x() + DesplazamientoMenuLateral(), y());
}

void TfGENEMENS::FormHide(QObject *)
{
    if (MensajeTipo == QLatin1String("P")) MensajeRespuesta = EditRespuesta->text();
    if (OldTextoMensajeFontSize > 0) {
        QFont fuente = TextoMensaje->font();
        fuente.setPointSize(OldTextoMensajeFontSize);
        TextoMensaje->setFont(fuente);
    }
    if (m_cursorCambiado) {
        QGuiApplication::restoreOverrideCursor();
        m_cursorCambiado = false;
    }
}

void TfGENEMENS::Aceptar()
{
    done(mrOk);
}

bool TfGENEMENS::TratarTecla(QKeyEvent *e)
{
    int tecla = e->key();
    const bool intro = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    // Enter is the focused (or default) button's, not a move to the next control.
    if (!intro && fGENEINIC) {
        fGENEINIC->FormKeyDownStandard(this, tecla, e->modifiers());
        const QString texto = e->text();
        if (tecla != Qt::Key_Escape && texto.size() == 1 && texto.at(0).isPrint()) {
            QChar caracter = texto.at(0);
            fGENEINIC->FormKeyPressStandard(this, caracter);
            if (caracter != texto.at(0)) {
                if (!caracter.isNull() && focusWidget() == EditRespuesta) EditRespuesta->insert(QString(caracter));
                return true;
            }
        }
    }
    if (tecla == Qt::Key_Escape) {
        // "&No" is the cancel button; where it is hidden Escape does nothing.
        if (!pbNO->isHidden()) pbNO->click();
        return true;
    }
    return false;
}

bool TfGENEMENS::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(e);
        // The box sees the key once, even when the control passes it on.
        if (TratarTecla(tecla)) return true;
        m_teclaVista = e;
    }
    return QDialog::eventFilter(watched, e);
}

void TfGENEMENS::keyPressEvent(QKeyEvent *e)
{
    const bool vista = m_teclaVista == e;
    m_teclaVista = nullptr;
    if (!vista && TratarTecla(e)) return;
    if (e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

bool TfGENEMENS::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate && m_activacionPendiente) {
        m_activacionPendiente = false;
        FormActivate(this);
    }
    return QDialog::event(e);
}

std::function<int(TfGENEMENS &)> &TfGENEMENS::Presentar()
{
    static std::function<int(TfGENEMENS &)> presentar;
    return presentar;
}

int TfGENEMENS::Mostrar()
{
    m_enPantalla = true;
    int resultado = mrCancel;
    try {
        setResult(mrNone);
        FormShow(this);
        if (Presentar()) {
            FormActivate(this);
            const QString respuesta = MensajeRespuesta;
            resultado = Presentar()(*this);
            // An answer given to the shared value directly stands for the typed one.
            if (MensajeRespuesta != respuesta) EditRespuesta->setText(MensajeRespuesta);
        } else {
            m_activacionPendiente = true;
            resultado = exec();
            m_activacionPendiente = false;
        }
    } catch (...) {
        m_enPantalla = false;
        m_activacionPendiente = false;
        FormHide(this);
        throw;
    }
    FormHide(this);
    m_enPantalla = false;
    return resultado == QDialog::Rejected ? int(mrCancel) : resultado;
}
