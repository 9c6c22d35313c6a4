/*
 * Builds the about box and runs it from creation to the clicks on its links. The constructor binds
 * the designed controls, draws the logos and assigns the form handlers before it calls Create().
 * FormCreate then takes the background and colours from the main window and the theme, and
 * FormShow fixes the width and fills in the texts. Clicks on logos and labels go through one event
 * filter to EventoEnlace, which picks the handler. The addresses and the maker's data come from
 * the INI file, with fallbacks when a setting is blank.
 */
#include "genew/dialogos/Geneacer.h"

#include "ui_Geneacer.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicAspecto.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiImagenesRol.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/ui/AperturaExterna.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

// The constructor does not set this pointer; the destructor clears it when it refers to the form
// being destroyed.
TfGENEACER *fGENEACER = nullptr;

namespace {

const QString kSeccion = QStringLiteral("Configuración");
const QString kVersion = QStringLiteral("26 DeCA");

// A setting holding only spaces counts as missing, because the value is trimmed before the test.
// PorDefecto is returned as given.
QString ValorConfiguracion(const QString &Clave, const QString &PorDefecto)
{
    const QString valor = TModuloDatos::LeerValorArchivoINI(QString(), kSeccion, Clave, QString()).trimmed();
    return valor.isEmpty() ? PorDefecto : valor;
}

// The main window's web address, written with its scheme.
QString DireccionWebPrincipal()
{
    // The label on the main window comes first; without a window, a label or a text, the
    // distributor's address is used.
    QString direccion;
    if (QWidget *principal = generuti::FormularioPrincipal())
        if (auto *etiqueta = principal->findChild<QLabel *>(QStringLiteral("IrAPaginaWeb")))
            direccion = etiqueta->text().trimmed();
    if (direccion.isEmpty()) direccion = URLAccesoMenuWebDistribuidor;
    // An empty address stays empty, so that Abrir can recognise it and do nothing.
    if (!direccion.isEmpty() && !direccion.contains(QLatin1String("://")))
        direccion = QStringLiteral("http://") + direccion;
    return direccion;
}

void Abrir(const QString &Direccion)
{
    if (!Direccion.isEmpty()) AbrirConProgramaDelUsuario(Direccion);
}

QString NombreFabricante()
{
    return ValorConfiguracion(QStringLiteral("NombreFabricante"), QStringLiteral("Dorvantix"));
}

// A logo drawn from a name: the name in bold on a transparent ground, in a frame of its colour.
QPixmap DibujoLogo(const QString &Nombre, const QColor &Color, QSize Tamano)
{
    QPixmap imagen(Tamano);
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Color, 2));
    // The 2-pixel pen is centred on the outline, so the frame is moved in by 1 pixel; otherwise
    // its outer half would be cut off at the edge.
    p.drawRoundedRect(QRectF(imagen.rect()).adjusted(1, 1, -1, -1), 8, 8);
    QFont fuente = p.font();
    fuente.setBold(true);
    // As large as half the height, smaller when the name would not fit the width.
    for (int pixeles = Tamano.height() / 2; pixeles > 6; --pixeles) {
        // For a 150 x 40 picture the trials start at 20 pixels and stop at the first size whose
        // text is at most 138 wide. Size 7 is the last one tried and is kept even if the name is
        // still too wide.
        fuente.setPixelSize(pixeles);
        if (QFontMetrics(fuente).horizontalAdvance(Nombre) <= Tamano.width() - 12) break;
    }
    p.setFont(fuente);
    p.drawText(imagen.rect(), Qt::AlignCenter, Nombre);
    return imagen;
}

// Hands the clicks of the links it watches to the about box.
class TFiltroEnlaces : public QObject
{
public:
    // The dialog is the filter's parent and deletes it, so the plain pointer back to the dialog
    // carries no ownership.
    explicit TFiltroEnlaces(TfGENEACER *Acerca) : QObject(Acerca), m_acerca(Acerca) {}
    bool eventFilter(QObject *watched, QEvent *e) override { return m_acerca->EventoEnlace(watched, e); }

private:
    TfGENEACER *m_acerca;
};

} // namespace

TfGENEACER::TfGENEACER(QObject *Owner) : TForm(Owner), ui(new Ui::TfGENEACER)
{
    ui->setupUi(this);
    // The background label is created in code and lowered beneath its siblings so that it covers
    // none of them. It must exist before the first resize event, since resizeEvent uses it without
    // a test.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->lower();
    NombreProducto = ui->NombreProducto;
    Version = ui->Version;
    Button1 = ui->Button1;
    PanelLogo = ui->PanelLogo;
    ImageLogo = ui->ImageLogo;
    Panel2 = ui->Panel2;
    LogoDorvantix = ui->LogoDorvantix;
    LogoDorvantixDark = ui->LogoDorvantixDark;
    DireccionEMail = ui->DireccionEMail;
    Copyright = ui->Copyright;
    CIF = ui->CIF;

    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setMaximumWidth(250);
    Panel2->SetBevelOuter(TBevelCut::bvNone);
    PanelLogo->SetBevelOuter(TBevelCut::bvNone);
    LogoDorvantix->setPixmap(DibujoLogo(QStringLiteral("Dorvantix"), QColor(0x1F, 0x3A, 0x6E), LogoDorvantix->size()));
    LogoDorvantixDark->setPixmap(DibujoLogo(QStringLiteral("Dorvantix"), QColor(0xE8, 0xEE, 0xF8), LogoDorvantixDark->size()));
    ImageLogo->setPixmap(DibujoLogo(NombreFabricante(), QColor(0x6E, 0x1F, 0x2A), QSize(150, 40)));
    QPixmap soporte;
    // The first icon the theme can supply wins; the later names are skipped once soporte holds a
    // picture. The button's role picture is the last resort.
    for (const char *icono : {"preferences-desktop-remote-desktop", "network-connect", "help-browser"})
        if (soporte.isNull()) soporte = ImagenTemaIconos(QLatin1String(icono));
    if (soporte.isNull()) soporte = ImagenRolBoton(QStringLiteral("Button1"));
    Button1->setIcon(QIcon(soporte));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });

    auto *filtro = new TFiltroEnlaces(this);
    // The panels are watched along with their logos, so a click on the margin around a logo also
    // counts. Button1 is left out because it has its own clicked signal.
    for (QWidget *w : std::initializer_list<QWidget *>{ImageLogo, PanelLogo, LogoDorvantix, LogoDorvantixDark, Panel2,
                                                        DireccionEMail, Copyright, CIF})
        w->installEventFilter(filtro);

    SetKeyPreview(true);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnShow = [this](QObject *s) { FormShow(s); };
    OnActivate = [this](QObject *s) { FormActivate(s); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    Create();
}

TfGENEACER::~TfGENEACER()
{
    if (fGENEACER == this) fGENEACER = nullptr;
    // This frees only the structure of pointers; the controls are children of the form and are
    // deleted with it.
    delete ui;
}

QString TfGENEACER::PalabraProducto(const QString &RutaEjecutable)
{
    const QString carpeta = QString(QDir::separator()) + QStringLiteral("WHQ");
    const QString ruta = QDir::toNativeSeparators(RutaEjecutable);
    // A hit counts only when the folder name ends there. In "/WHQ2/WHQ/app" the hit at 0 is
    // followed by "2" and rejected, while the one at 5 is followed by a separator and accepted.
    // The comparison is case-sensitive.
    for (qsizetype i = ruta.indexOf(carpeta); i >= 0; i = ruta.indexOf(carpeta, i + 1)) {
        const qsizetype fin = i + carpeta.size();
        if (fin == ruta.size() || ruta.at(fin) == QDir::separator()) return QStringLiteral("WHQ");
    }
    return QStringLiteral("ERP");
}

QString TfGENEACER::TextoVersion(const QString &RutaEjecutable)
{
    // The date shown is the file's last modification, so anything that rewrites the executable
    // changes the text.
    const QDateTime fecha = QFileInfo(RutaEjecutable).lastModified();
    return QStringLiteral("Pralix ") + PalabraProducto(RutaEjecutable) + u' ' + kVersion + QStringLiteral(" - (")
           + FormatDateTime(FormatSettings.ShortDateFormat + u' ' + FormatSettings.ShortTimeFormat,
                            QDateTimeToDateTime(fecha))
           + u')';
}

QString TfGENEACER::DireccionWebProducto()
{
    // An address from the INI file is used as written; only the fallback has a missing scheme
    // added.
    return ValorConfiguracion(QStringLiteral("DireccionWebProducto"), DireccionWebPrincipal());
}

QString TfGENEACER::DireccionWebFabricante()
{
    return ValorConfiguracion(QStringLiteral("DireccionWebFabricante"), DireccionWebPrincipal());
}

void TfGENEACER::FormCreate(QObject *)
{
    // 1. The main window's background picture.
    if (QWidget *principal = generuti::FormularioPrincipal())
        for (QLabel *l : principal->findChildren<QLabel *>())
            if (l->objectName().compare(QLatin1String("Image1"), Qt::CaseInsensitive) == 0) {
                Image1->setPixmap(l->pixmap());
                break;
            }
    // 5 first: the look would otherwise give the labels its colours again.
    if (fGENEINIC) {
        fGENEINIC->ConfigurarForm(this, QStringLiteral("ExcluirTLabelAutosize"));
        fGENEINIC->ConfigurarAspecto(this);
    }
    const QString rasgos = fGENEINIC ? fGENEINIC->ThemeFeatures : QString();
    // 2.
    if (rasgos.contains(QLatin1String("BackgroundFontColor"))) {
        bool ok = false;
        // The number is the text between "BackgroundFontColor=" and the next comma. If it does not
        // convert, the labels become white.
        const int numero = ExtraerEntre(rasgos, QStringLiteral("BackgroundFontColor="), QStringLiteral(",")).trimmed().toInt(&ok);
        const QColor color = ok ? QColorDeColor(numero) : QColor(Qt::white);
        for (QLabel *l : {static_cast<QLabel *>(NombreProducto), static_cast<QLabel *>(Version),
                          static_cast<QLabel *>(DireccionEMail), static_cast<QLabel *>(Copyright),
                          static_cast<QLabel *>(CIF)}) {
            QPalette paleta = l->palette();
            paleta.setColor(QPalette::WindowText, color);
            l->setPalette(paleta);
        }
    }
    // 3.
    if (rasgos.contains(QLatin1String("Dark"))) {
        LogoDorvantix->hide();
        LogoDorvantixDark->show();
    }
    // 4.
    if (CapacidadesAplicacion.contains(QLatin1String("Coat"))) {
        // One point below the title's size. A font set in pixels reports -1 here, which gives -2,
        // and the labels then keep their own size.
        const qreal puntos = NombreProducto->font().pointSizeF() - 1;
        for (QLabel *l : {static_cast<QLabel *>(DireccionEMail), static_cast<QLabel *>(Copyright)}) {
            QFont fuente = l->font();
            if (puntos > 0) fuente.setPointSizeF(puntos);
            l->setFont(fuente);
        }
    }
}

void TfGENEACER::FormShow(QObject *)
{
    // 1.
    const int ancho = fGENEINIC ? fGENEINIC->ScaleValue(230) : 230;
    setMinimumWidth(ancho);
    setMaximumWidth(ancho);
    resize(ancho, height());
    // 2, 3.
    Version->setText(TextoVersion(QCoreApplication::applicationFilePath()));
    // 4.
    Copyright->setText(QStringLiteral("© ") + QString::number(QDate::currentDate().year()) + u' ' + NombreFabricante());
    CIF->setText(ValorConfiguracion(QStringLiteral("CIFFabricante"), QString()));
    QString correo;
    if (fGENEINIC) correo = fGENEINIC->DireccionEMailSoporte();
    DireccionEMail->setText(correo);
    // 5.
    if (fGENEINIC) fGENEINIC->SetInternacionalizacion(this, QString());
    // 6.
    LogoDorvantix->move((Panel2->width() - LogoDorvantix->width()) / 2, (Panel2->height() - LogoDorvantix->height()) / 2);
    LogoDorvantixDark->move(LogoDorvantix->pos());
    // 7.
    const QSize logo = ImageLogo->pixmap().size();
    // Only a picture larger than the panel in either direction is scaled; a smaller one keeps its
    // own size and is not blown up.
    ImageLogo->setScaledContents(logo.width() > PanelLogo->width() || logo.height() > PanelLogo->height());
}

void TfGENEACER::FormActivate(QObject *)
{
    update();
}

void TfGENEACER::FormKeyDown(QObject *, int &Key, Qt::KeyboardModifiers Shift)
{
    // Only these three modifiers block the key. The keypad's Enter arrives with its own keypad
    // modifier, so a test for no modifiers at all would reject it.
    const Qt::KeyboardModifiers modificadores = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if ((Key == Qt::Key_Return || Key == Qt::Key_Enter) && !(Shift & modificadores)) {
        // Zero marks the key as used, so it is not processed further after the window closes.
        Key = 0;
        Close();
    }
}

void TfGENEACER::DireccionEMailClick(QObject *Sender)
{
    if (fGENEINIC) fGENEINIC->EnviarEMailASoporte(Sender);
}

void TfGENEACER::CopyrightClick(QObject *)
{
    Abrir(DireccionWebFabricante());
}

void TfGENEACER::ImageLogoClick(QObject *)
{
    Abrir(DireccionWebFabricante());
}

void TfGENEACER::LogoDorvantixClick(QObject *)
{
    Abrir(DireccionWebProducto());
}

void TfGENEACER::Button1Click(QObject *)
{
    // Without the kernel object, or with an empty address, the button does nothing.
    if (fGENEINIC) Abrir(fGENEINIC->DireccionDescargaSoporteRemoto());
}

bool TfGENEACER::EventoEnlace(QObject *Enlace, QEvent *e)
{
    if (e->type() != QEvent::MouseButtonRelease) return false;
    auto *raton = static_cast<QMouseEvent *>(e);
    auto *w = qobject_cast<QWidget *>(Enlace);
    // Qt sends the release to the widget that was pressed even when the pointer has left it, so
    // dragging off a link before letting go cancels the click.
    if (!w || raton->button() != Qt::LeftButton || !w->rect().contains(raton->position().toPoint())) return false;
    // The final branch takes whatever is left of the watched list: both Dorvantix logos and
    // Panel2. A widget added to that list needs its own branch here, or it will open the product's
    // site.
    if (Enlace == DireccionEMail)
        DireccionEMailClick(Enlace);
    else if (Enlace == Copyright || Enlace == CIF)
        CopyrightClick(Enlace);
    else if (Enlace == ImageLogo || Enlace == PanelLogo)
        ImageLogoClick(Enlace);
    else
        LogoDorvantixClick(Enlace);
    // Consuming the release keeps it from reaching the panel under a logo, which is watched too
    // and would open the page a second time.
    return true;
}

void TfGENEACER::resizeEvent(QResizeEvent *e)
{
    TForm::resizeEvent(e);
    // No layout manages the background, so it is stretched to the form by hand at each resize.
    Image1->setGeometry(rect());
}
