// The look: the theme of the active style (icon sheet, colour set, feature words, information
// text), the standard small pictures, the dressing of each form, the colour questions of the
// other units, the background picture, the information image and the company logo.
#include "genew/nucleo/GeneinicAspecto.h"

#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicEstilos.h"
#include "genew/nucleo/GeneinicDialogos.h"
#include "genew/rutinas/GenerutiComponentes.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiNombres.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/AjusteBotones.h"
#include "platform/ui/Anchors.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MainMenu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/StringGrid.h"

#include <QAction>
#include <QBitmap>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QListView>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>

#include <cmath>

// These three start as system colour codes. The kernel form's creation replaces them with the
// style's colours, the first two only when "Coat" is among the capabilities, so readers must
// accept both a code and a plain colour.
int ColorFondoInfo = clInfoBk;
int ColorBarraDesplazamiento = clScrollBar;
int ColorFondoEstilo = clBtnFace;

// The program's standard pictures are a resource of this library.
static void IniciarImagenesEstandar()
{
    // The macro declares a function and cannot be expanded inside a namespace, which is why this
    // stands apart from the helpers below. Resources in a static library are not registered unless
    // this is called.
    Q_INIT_RESOURCE(ImagenesEstandar);
}

namespace {

// The side in pixels of an icon, both in the theme's sheet and in the pictures cut from it.
constexpr int kTamanoIcono = 16;
// Unscaled; it goes through ScaleValue where it is used.
constexpr int kAlturaBarraPestanas = 22;

// The setting is read at each call and not kept, so a change of CapacidadesAplicacion counts from
// the next question on.
bool ModoEstilo()
{
    return CapacidadesAplicacion.contains(QLatin1String("Coat"));
}

// This is a separate question from ModoEstilo: the colour functions use it to decide whether
// window text is plain black, whatever the capabilities say.
bool AspectoConEstilo()
{
    return AnularModalidadCoat != QLatin1String("SI") && AspectoAplicacion != QLatin1String("Windows")
        && AspectoAplicacion != QLatin1String("Basic");
}

// Looks up "name=value" lines. The first match wins, letter case is ignored and the value runs
// from the first "=", so "ThemeHintText=URL=x" gives "URL=x". Spaces before the "=" belong to the
// name and prevent a match. A missing name and an empty value both give an empty text.
QString ValorLista(const QStringList &Lista, const QString &Nombre)
{
    for (const QString &l : Lista) {
        const int igual = l.indexOf(u'=');
        if (igual >= 0 && l.left(igual).compare(Nombre, Qt::CaseInsensitive) == 0) return l.mid(igual + 1);
    }
    return QString();
}

// Minus one stands for "no number": an empty text, "abc" and "-1" all give it.
int EnteroOMenosUno(const QString &Texto)
{
    bool ok = false;
    const int v = Texto.trimmed().toInt(&ok);
    return ok ? v : -1;
}

// Walks up the class chain comparing names, so classes derived from TQuickRep count too and the
// report class need not be included here.
bool EsComponenteInforme(const QObject *o)
{
    for (const QMetaObject *m = o->metaObject(); m; m = m->superClass())
        if (QLatin1String(m->className()) == QLatin1String("TQuickRep")) return true;
    return false;
}

// A "ReadOnly" property decides when the object has one; the Qt editors, which name it
// differently, are asked directly. Anything else counts as editable.
bool EsSoloLectura(const QObject *o)
{
    const QVariant v = o->property("ReadOnly");
    if (v.isValid()) return v.toBool();
    if (auto *e = qobject_cast<const QPlainTextEdit *>(o)) return e->isReadOnly();
    if (auto *e = qobject_cast<const QTextEdit *>(o)) return e->isReadOnly();
    return false;
}

// Callers use this once a control has been given a colour of its own; SetDBGridStyleColor puts the
// element back when a grid becomes editable again.
void QuitarElementoCliente(QWidget *w)
{
    QStringList elementos = ElementosEstilo(w);
    elementos.removeAll(QStringLiteral("client"));
    AsignarElementosEstilo(w, elementos);
}

// The font properties of a component: its own font for a widget ("Font") and the published
// fonts "TitleFont", "HeaderFont" and "CaptionFont" that its class has.
struct PropiedadFuente
{
    const char *Nombre;
};
constexpr PropiedadFuente kFuentes[] = {{"TitleFont"}, {"Font"}, {"HeaderFont"}, {"CaptionFont"}};

// Returns false, leaving fuente untouched, when "Font" is asked of something that is not a widget,
// or when the property is missing or holds no font.
bool LeerFuente(QObject *o, const char *nombre, QFont &fuente)
{
    if (qstrcmp(nombre, "Font") == 0) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w) return false;
        fuente = w->font();
        return true;
    }
    const int i = o->metaObject()->indexOfProperty(nombre);
    if (i < 0) return false;
    const QVariant v = o->metaObject()->property(i).read(o);
    // Without this test a property of another type would come out as a default font and be written
    // back as if it were the component's.
    if (v.typeId() != QMetaType::QFont) return false;
    fuente = v.value<QFont>();
    return true;
}

// Meant for a name that LeerFuente has just accepted on the same object; setProperty with an
// unknown name would create a dynamic property instead of changing a font.
void EscribirFuente(QObject *o, const char *nombre, const QFont &fuente)
{
    if (qstrcmp(nombre, "Font") == 0) {
        if (auto *w = qobject_cast<QWidget *>(o)) w->setFont(fuente);
        return;
    }
    o->setProperty(nombre, fuente);
}

// A widget's font colour when it was given one (the style's otherwise).
bool ColorFuenteAsignado(const QWidget *w, int &color)
{
    // The palette tells a brush that was set from one that merely follows the default, and only
    // the former is reported. Otherwise color keeps the caller's value.
    const QPalette p = w->palette();
    if (!p.isBrushSet(QPalette::Active, w->foregroundRole())) return false;
    color = ColorDeQColor(p.color(w->foregroundRole()));
    return true;
}

void AsignarColorFuente(QWidget *w, int color)
{
    QPalette p = w->palette();
    const QColor c = QColorDeColor(color);
    p.setColor(w->foregroundRole(), c);
    // Editors and lists write their contents with the Text role, whatever their foreground role
    // is, so both are set.
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

// The click of the information image.
class ClicImagen : public QObject
{
public:
    // The image is the parent as well as the watched object, so the filter is deleted with it and
    // callers need not keep a pointer.
    ClicImagen(QObject *imagen, std::function<void()> accion)
        : QObject(imagen), m_accion(std::move(accion))
    {
        imagen->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton && m_accion) {
            m_accion();
            // The release of the left button is consumed once the action has run; other events go
            // on to the image.
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_accion;
};

QPixmap PixmapVacio(int ancho, int alto)
{
    QPixmap p(ancho, alto);
    // A new pixmap has undefined contents, so it must be filled before it is used or drawn upon.
    p.fill(Qt::transparent);
    return p;
}

} // namespace

// ---------------------------------------------------------------- routines of the unit

QColor QColorDeColor(int Color)
{
    // System colour codes are resolved first, because their bits are not colour components.
    const int c = ColorSistemaEstilo(Color);
    // Red is in the low byte and blue in the high one: a resolved value of 0xFF8000 is red 0,
    // green 128, blue 255.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The inverse packing: red 1, green 2, blue 3 give 1 + 512 + 196608 = 197121. Transparency is
// dropped, and a system code that went through QColorDeColor comes back as a plain colour, not as
// the code.
int ColorDeQColor(const QColor &Color)
{
    return Color.red() + Color.green() * 256 + Color.blue() * 65536;
}

// The body runs from the header to the next "[", wherever it stands, so no value in the theme file
// may contain one. The header is matched with its letter case. From "[A]\r\nx=1\r\n\r\n[B]" the
// header "[A]" gives the single line "x=1".
QStringList CuerpoSeccionTema(const QString &Texto, const QString &Cabecera)
{
    const int inicio = Texto.indexOf(Cabecera);
    // An empty header is found at position 0 by indexOf and would return the start of the file,
    // hence the second test.
    if (inicio < 0 || Cabecera.isEmpty()) return {};
    const int desde = inicio + int(Cabecera.size());
    const int fin = Texto.indexOf(u'[', desde);
    const QString cuerpo = Texto.mid(desde, fin < 0 ? -1 : fin - desde);
    QStringList lineas;
    for (QString l : cuerpo.split(u'\n')) {
        // With Windows line ends the carriage return would otherwise stay at the end of each value
        // and spoil comparisons and file names.
        if (l.endsWith(u'\r')) l.chop(1);
        if (!l.trimmed().isEmpty()) lineas << l;
    }
    return lineas;
}

QString ValorSeccionTema(const QStringList &Cuerpo, const QString &Nombre)
{
    return ValorLista(Cuerpo, Nombre);
}

void AsignarColorControl(QWidget *Control, int Color)
{
    if (!Control) return;
    QPalette p = Control->palette();
    const QColor c = QColorDeColor(Color);
    // Editors and lists fill themselves with Base, plain widgets with Window; setting both makes
    // the colour work for either kind. A plain widget paints it only with autoFillBackground on.
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Window, c);
    Control->setPalette(p);
    Control->setAutoFillBackground(true);
    // The number is kept as it was given, possibly a system code, since the palette holds just the
    // resolved colour. ColorControl reads it back.
    Control->setProperty("ColorAsignado", Color);
}

// Gives the number last passed to AsignarColorControl, or the palette's Base colour for a control
// that never had one. A null control gives 0, which is also black.
int ColorControl(const QWidget *Control)
{
    if (!Control) return 0;
    const QVariant v = Control->property("ColorAsignado");
    if (v.isValid()) return v.toInt();
    return ColorDeQColor(Control->palette().color(QPalette::Base));
}

void AsignarColorFijo(QWidget *Grid, int Color)
{
    auto *tabla = qobject_cast<QTableView *>(Grid);
    if (!tabla) return;
    const QColor c = QColorDeColor(Color);
    // The fixed cells of a grid are its two headers here. Both roles are set so that the colour
    // covers the sections and the area around them.
    for (QHeaderView *h : {tabla->horizontalHeader(), tabla->verticalHeader()}) {
        QPalette p = h->palette();
        p.setColor(QPalette::Button, c);
        p.setColor(QPalette::Window, c);
        h->setPalette(p);
    }
    Grid->setProperty("FixedColorAsignado", Color);
}

// Pads the picture with white to the proportions of the control, so that stretching it there later
// does not distort it; the picture itself is not scaled. An invalid picture or control size gives
// a null image.
QImage AjustarLogoInforme(const QImage &Origen, int AnchoControl, int AltoControl)
{
    if (Origen.isNull() || AnchoControl <= 0 || AltoControl <= 0) return QImage();
    const int W = Origen.width();
    const int H = Origen.height();
    int ancho = W;
    int alto = H;
    QPoint destino(0, 0);
    if (W < H) {
        // A picture of 100 x 200 for a control of 300 x 100 gets a canvas of 200 * 300 / 100 = 600
        // wide and is drawn at x = (600 - 100) / 2 = 250.
        ancho = int(std::trunc(double(H) * AnchoControl / AltoControl));
        destino.setX((ancho - W) / 2);
    } else {
        // A picture of 200 x 100 for a control of 100 x 100 gets a canvas 200 high and is drawn at
        // y = 50. Square pictures take this branch too.
        alto = int(std::trunc(double(W) * AltoControl / AnchoControl));
        destino.setY((alto - H) / 2);
    }
    // Truncation can bring a side down to 0, which would give a null image that cannot be painted
    // on.
    QImage resultado(qMax(ancho, 1), qMax(alto, 1), QImage::Format_RGB32);
    resultado.fill(Qt::white);
    QPainter p(&resultado);
    p.drawImage(destino, Origen);
    return resultado;
}

QImage LogoInforme(const QString &Path, int AnchoControl, int AltoControl)
{
    // A missing file and one that cannot be decoded both give a null image, so callers have one
    // case to test.
    if (Path.isEmpty() || !QFileInfo(Path).isFile()) return QImage();
    QImage origen(Path);
    if (origen.isNull()) return QImage();
    // Drawn on white first, so that a transparent picture prints on white.
    QImage blanco(origen.size(), QImage::Format_RGB32);
    blanco.fill(Qt::white);
    {
        // The inner block ends the painter before the image is handed on; an image should not be
        // read while it is still being painted.
        QPainter p(&blanco);
        p.drawImage(0, 0, origen);
    }
    return AjustarLogoInforme(blanco, AnchoControl, AltoControl);
}

// ---------------------------------------------------------------- theme loading

void TfGENEINIC::CargarImagenesEstandar()
{
    // The registration has to come before the first ":/imagenes/" path is opened, or the pictures
    // would load as null.
    IniciarImagenesEstandar();
    auto cargar = [](const char *recurso) {
        return QPixmap(QStringLiteral(":/imagenes/") + QLatin1String(recurso) + QStringLiteral(".png"));
    };
    // These are the defaults. CargarConfiguracionTema runs afterwards and replaces just those for
    // which the theme has a position, so the order of the two calls matters.
    BMPSeleccionado = cargar("MANOD");
    BMPDocElectronicaON = cargar("DOCEON");
    BMPDocElectronicaOFF = cargar("DOCEOFF");
    BMPSemaforo = cargar("QBXVERDE");
    BMPSemaforoQBXVERDE = cargar("QBXVERDE");
    BMPSemaforoQBXROJO = cargar("QBXROJO");
    BMPSemaforoQBXAMBAR = cargar("QBXAMBAR");
    BMPLedVerdeON = cargar("LEDVON");
    BMPLedAmbarON = cargar("LEDAON");
    BMPLedRojoON = cargar("LEDRON");
    BMPContextMenuPanelControl = cargar("CTXTMENU");
    BMPInformacion = cargar("BTNINFORMACION");
}

// Works in a fixed order: the theme's section, the icon lists, the sheet, and last the pictures,
// since AsignarIcono reads both ThemeIconsList and ThemeIcons. Outside the styled mode nothing is
// touched and the standard pictures stay.
void TfGENEINIC::CargarConfiguracionTema()
{
    if (!ModoEstilo()) return;
    const QString carpeta = CarpetaPrograma + QStringLiteral("Styles/");
    // A missing theme file reads as an empty one: every picture and button keeps its design.
    QString texto;
    QFile archivo(carpeta + QStringLiteral("ThemesConfig.ini"));
    if (archivo.open(QIODevice::ReadOnly)) texto = QString::fromUtf8(archivo.readAll());

    const QStringList porDefecto = CuerpoSeccionTema(texto, QStringLiteral("[THEME_Default]"));
    QStringList cuerpo = CuerpoSeccionTema(texto, QStringLiteral("[THEME_") + NombreEstiloActivo() + u']');
    QString iconSet = ValorLista(cuerpo, QStringLiteral("IconSet"));
    // A theme without an IconSet is treated as absent: the whole section is replaced by the
    // default one, not just this value.
    if (iconSet.isEmpty()) {
        cuerpo = porDefecto;
        iconSet = ValorLista(cuerpo, QStringLiteral("IconSet"));
    }
    if (iconSet.isEmpty()) iconSet = QStringLiteral("DefaultIconSet");
    QString seccionColores = ValorLista(cuerpo, QStringLiteral("SectionColorSet"));
    // The same fallback for the colour section. iconSet has already been chosen and stays, while
    // the features and the hint text below are then read from the default section.
    if (seccionColores.isEmpty()) {
        cuerpo = porDefecto;
        seccionColores = ValorLista(cuerpo, QStringLiteral("SectionColorSet"));
    }
    if (seccionColores.isEmpty()) seccionColores = QStringLiteral("THEME_DEFAULTCOLORSET");
    ThemeFeatures = ValorLista(cuerpo, QStringLiteral("ThemeFeatures"));
    ThemeHintText = ValorLista(cuerpo, QStringLiteral("ThemeHintText"));

    const QPixmap hoja(carpeta + iconSet + QStringLiteral(".png"));

    ThemeColorSet = CuerpoSeccionTema(texto, u'[' + seccionColores + u']');

    ThemeIconsList.clear();
    for (const QString &l : CuerpoSeccionTema(texto, QStringLiteral("[BUTTON_ICONS]"))) {
        const int igual = l.indexOf(u'=');
        // Entries with a name but no position are dropped, so their buttons count as having no
        // icon in the theme.
        if (igual >= 0 && l.mid(igual + 1).isEmpty()) continue;
        ThemeIconsList << l;
    }

    ThemeMenuIconsList.clear();
    // The file lists caption prefixes per icon and the list is turned round: "mbX=Abrir,Cerrar,"
    // becomes "Abrir=mbX" and "Cerrar=mbX". The file's order is kept, because the search in
    // AsignarIconosTema stops at the first match.
    for (const QString &l : CuerpoSeccionTema(texto, QStringLiteral("[MENUBUTTONS]"))) {
        const int igual = l.indexOf(u'=');
        if (igual < 0) continue;
        const QString icono = l.left(igual);
        QString prefijos = l.mid(igual + 1);
        // A trailing comma would leave an empty prefix, and every caption starts with an empty
        // text.
        if (prefijos.endsWith(u',')) prefijos.chop(1);
        for (const QString &prefijo : prefijos.split(u','))
            ThemeMenuIconsList << prefijo + u'=' + icono;
    }

    if (!hoja.isNull()) {
        ThemeIcons = QPixmap(hoja.size());
        // The sheet is laid over the button face colour, so the icons cut from it are opaque and
        // their transparent parts look like the button behind them.
        ThemeIcons.fill(QColorDeColor(GetStyleSystemColor(clBtnFace)));
        QPainter p(&ThemeIcons);
        p.drawPixmap(0, 0, hoja);
    } else {
        // A sheet left from an earlier theme must not be used with the new positions.
        ThemeIcons = QPixmap();
    }

    // Each call keeps the standard picture when the theme gives no position for the name.
    AsignarIcono(QStringLiteral("pbSeleccionado"), BMPSeleccionado);
    AsignarIcono(QStringLiteral("pbDocumentacionElectronicaON"), BMPDocElectronicaON);
    AsignarIcono(QStringLiteral("pbDocumentacionElectronica"), BMPDocElectronicaOFF);
    AsignarIcono(QStringLiteral("pbSemaforo"), BMPSemaforo);
    AsignarIcono(QStringLiteral("pbSemaforoVERDE"), BMPSemaforoQBXVERDE);
    AsignarIcono(QStringLiteral("pbSemaforoROJO"), BMPSemaforoQBXROJO);
    AsignarIcono(QStringLiteral("pbSemaforoAMBAR"), BMPSemaforoQBXAMBAR);
    AsignarIcono(QStringLiteral("pbLedVerde"), BMPLedVerdeON);
    AsignarIcono(QStringLiteral("pbLedAmbar"), BMPLedAmbarON);
    AsignarIcono(QStringLiteral("pbLedRojo"), BMPLedRojoON);
    AsignarIcono(QStringLiteral("pbContextMenuPanelControl"), BMPContextMenuPanelControl);
    AsignarIcono(QStringLiteral("pbInformacion"), BMPInformacion);
}

// The theme's "x,y" is a pixel position in the sheet, not a cell number: "32,48" copies the 16 x
// 16 square whose top left corner is at 32,48.
void TfGENEINIC::AsignarIcono(const QString &NombreBoton, QPixmap &BitMap, const QString &)
{
    const QString posicion = ValorLista(ThemeIconsList, NombreBoton);
    const int x = EnteroOMenosUno(ObtenerElemento(0, posicion, QStringLiteral(",")));
    const int y = EnteroOMenosUno(ObtenerElemento(1, posicion, QStringLiteral(",")));
    // With no position at all BitMap is left as the caller passed it, which the callers rely on
    // for their defaults.
    if (x == -1 && y == -1) return;
    BitMap = PixmapVacio(kTamanoIcono, kTamanoIcono);
    // A name with a position but no sheet ends with a transparent picture, not with the earlier
    // one.
    if (ThemeIcons.isNull()) return;
    QPainter p(&BitMap);
    p.drawPixmap(0, 0, ThemeIcons, x, y, kTamanoIcono, kTamanoIcono);
}

// ---------------------------------------------------------------- dressing a form

void TfGENEINIC::AsignarIconosTema(QObject *Sender)
{
    if (!Sender) return;
    // The buttons are done for any Sender; the menu part below needs a form.
    AsignarIconosBotonesTema(Sender);

    auto *form = qobject_cast<TForm *>(Sender);
    if (!form) return;
    QObject *menu = form->Menu();
    // On the main MDI window the menu is looked up by its component name instead of being taken
    // from the form.
    if (form->FormStyle() == TFormStyle::fsMDIForm)
        menu = BuscarComponente(form, QStringLiteral("MainMenu1"), false);
    auto *principal = qobject_cast<TMenu *>(menu);
    if (!principal || !principal->Items()) return;

    // A std::function is used because the lambda calls itself for the submenus. It captures by
    // reference and does not outlive this call.
    std::function<void(TMenuItem *)> recorrer = [&](TMenuItem *item) {
        for (int i = 0; i < item->Count(); ++i) {
            TMenuItem *sub = item->Items(i);
            if (!sub) continue;
            QString titulo = sub->Caption();
            // The mnemonic mark can stand anywhere in a caption and would break the comparison
            // with the prefixes.
            titulo.remove(u'&');
            // For a caption such as "Ventas > Facturas" the part after the mark is the one
            // compared.
            if (titulo.contains(QLatin1String(" > "))) titulo = ObtenerElemento(1, titulo, QStringLiteral(" > "));
            if (titulo.startsWith(u'-')) continue;
            QString icono;
            // The first prefix that fits wins and letter case counts, so in the theme file a
            // longer prefix has to come before a shorter one that begins it.
            for (const QString &l : ThemeMenuIconsList) {
                const int igual = l.indexOf(u'=');
                if (igual < 0) continue;
                if (titulo.startsWith(l.left(igual))) {
                    icono = l.mid(igual + 1);
                    break;
                }
            }
            // A matched item that opens a submenu uses the variant with a 3 at the end, "mbX3" for
            // "mbX"; "mbDefault" is used without it in either case.
            if (icono.isEmpty()) icono = QStringLiteral("mbDefault");
            else if (sub->Count() > 0) icono += u'3';
            QPixmap imagen;
            AsignarIcono(icono, imagen);
            sub->setProperty("IconoTema", icono);
            // When the theme has no position for the name, imagen is still null and the item keeps
            // the icon it had. The name is recorded in IconoTema all the same.
            if (sub->Action() && !imagen.isNull()) sub->Action()->setIcon(QIcon(imagen));
            recorrer(sub);
        }
    };
    TMenuItem *raiz = principal->Items();
    for (int i = 0; i < raiz->Count(); ++i) {
        TMenuItem *superior = raiz->Items(i);
        // The items of the menu bar get no icon themselves, just those below them; the branch
        // named here is passed over whole.
        if (!superior || superior->objectName() == QLatin1String("Aplicaciones1")) continue;
        recorrer(superior);
    }
}

void TfGENEINIC::ConfigurarAspecto(QObject *Sender)
{
    if (!Sender) return;
    const bool estilo = ModoEstilo();
    auto *form = qobject_cast<TForm *>(Sender);
    // The list is taken once and serves all the steps. Their order matters: step 6 needs the
    // colour chosen in step 5, and step 8 must come after step 6 to have the last word on
    // read-only controls.
    const QObjectList componentes = ComponentesPropios(Sender);

    // 1. The main window's background picture and web label.
    if (form && form->FormStyle() == TFormStyle::fsMDIForm && AspectoAplicacion != QLatin1String("Basic")) {
        if (auto *imagen = qobject_cast<QWidget *>(BuscarComponente(form, QStringLiteral("Image1"), false)))
            imagen->hide();
        if (auto *web = qobject_cast<QLabel *>(BuscarComponente(form, QStringLiteral("IrAPaginaWeb"), false))) {
            web->hide();
            web->setText(URLAccesoMenuWebDistribuidor);
            // An empty address, which is what the setting "Ninguna" becomes at the start, leaves
            // the label disabled.
            web->setEnabled(!URLAccesoMenuWebDistribuidor.isEmpty());
        }
    }

    // 2. Grids.
    const bool gridSinLineas = ThemeFeatures.contains(QLatin1String("PrettyGrid"));
    for (QObject *c : componentes) {
        if (auto *g = qobject_cast<TDBGrid *>(c)) {
            // A data grid loses its column lines alone, while a string grid loses the whole set,
            // as Qt's table has one switch for both directions.
            if (gridSinLineas) g->SetOptions(g->Options() & ~TDBGridOptions(TDBGridOption::dgColLines));
        } else if (auto *s = qobject_cast<TStringGrid *>(c)) {
            if (gridSinLineas) s->setShowGrid(false);
        }
    }

    // 3. Fonts.
    for (QObject *c : componentes) {
        for (const PropiedadFuente &pf : kFuentes) {
            QFont f;
            if (!LeerFuente(c, pf.Nombre, f)) continue;
            // Just the two stock families of the form designs are replaced. This one takes the
            // application's family and scaled size; the next takes the family and keeps its
            // designed size. A font of another family is left as it is.
            if (f.family() == QLatin1String("MS Sans Serif")) {
                f.setFamily(FuenteAplicacion.family());
                f.setPointSize(ScaleValue(FuenteAplicacion.pointSize()));
                EscribirFuente(c, pf.Nombre, f);
            } else if (f.family() == QLatin1String("MS Reference Sans Serif")) {
                f.setFamily(FuenteAplicacion.family());
                EscribirFuente(c, pf.Nombre, f);
            }
        }
    }

    // 4. Font colours legible on the style, up to the first report.
    if (estilo) {
        for (QObject *c : componentes) {
            if (EsComponenteInforme(c)) break;
            auto *w = qobject_cast<QWidget *>(c);
            int color = 0;
            // A widget without a font colour of its own is skipped, as it already follows the
            // style's palette.
            if (w && ColorFuenteAsignado(w, color)) AsignarColorFuente(w, GetBetterColor(color));
        }
    }

    // 5. Background.
    int C = ColorGradienteInicio;
    if (form) {
        switch (form->FormStyle()) {
        case TFormStyle::fsNormal:
        case TFormStyle::fsStayOnTop: C = ColorGradienteFin; break;
        case TFormStyle::fsMDIForm: C = ColorFondoEstilo; break;
        case TFormStyle::fsMDIChild: break;
        }
        AsignarColorControl(form, C);
    }

    // 6. Controls painted in the button face take the background.
    for (QObject *c : componentes) {
        // The comparison is with the system code, not with the colour it resolves to, so a control
        // given a plain colour keeps it even if it looks the same.
        if (TienePropiedad(c, QStringLiteral("Color"))
            && ConvertirVariantEnEntero(LeerValorPropiedad(c, QStringLiteral("Color"))) == clBtnFace)
            AsignarValorPropiedad(c, QStringLiteral("Color"), Variant(C));
        if (TienePropiedad(c, QStringLiteral("FixedColor"))
            && ConvertirVariantEnEntero(LeerValorPropiedad(c, QStringLiteral("FixedColor"))) == clBtnFace)
            AsignarValorPropiedad(c, QStringLiteral("FixedColor"), Variant(C));
    }

    // 8. Read-only controls.
    if (estilo) {
        for (QObject *c : componentes) {
            auto *w = qobject_cast<QWidget *>(c);
            if (!w) continue;
            if (auto *g = qobject_cast<TDBGrid *>(w)) {
                if (!g->ReadOnly()) continue;
                AsignarColorControl(g, ColorFondoInfo);
                AsignarColorFijo(g, ColorBarraDesplazamiento);
                QuitarElementoCliente(g);
            } else if (qobject_cast<TDBEdit *>(w) || qobject_cast<TEdit *>(w) || qobject_cast<TDBMemo *>(w)
                       || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w)) {
                if (!EsSoloLectura(w)) continue;
                AsignarColorControl(w, ColorFondoInfo);
                QuitarElementoCliente(w);
            } else if (qobject_cast<TListBox *>(w)) {
                // List boxes and the tree views below get the information colour without being
                // asked whether they are read-only.
                AsignarColorControl(w, ColorFondoInfo);
                AsignarColorFuente(w, GetStyleSystemColor(clWindowText));
                QuitarElementoCliente(w);
            } else if (qobject_cast<QTreeView *>(w)) {
                AsignarColorControl(w, ColorFondoInfo);
                QuitarElementoCliente(w);
            }
        }
    }

    // 9. Icons: the look's in styled mode; otherwise the pictures of the buttons' roles for
    // the buttons that have none.
    if (estilo) AsignarIconosTema(Sender);
    else AsignarImagenesRol(Sender);

    // 10. Lookup combo boxes leave room for the style's frame.
    if (estilo) {
        for (QObject *c : componentes) {
            auto *combo = qobject_cast<TDBLookupComboBox *>(c);
            // The printed format's combo keeps its designed width.
            if (combo && combo->objectName() != QLatin1String("EditFormatoImpreso"))
                combo->resize(combo->width() - ScaleValue(4), combo->height());
        }
    }

    // The buttons show their captions whole in the look's font and icons.
    if (auto *w = qobject_cast<QWidget *>(Sender)) AjustarBotonesAlTexto(w);
}

// Gathers the settings and colours that the dressing of a form reads, so that two looks can be
// told apart by comparing their fingerprints. A setting that ConfigurarAspecto starts to use
// belongs here too, or a change in it would not show.
THuellaAspecto HuellaAspecto(TfGENEINIC &Nucleo)
{
    THuellaAspecto h;
    h.Textos << CapacidadesAplicacion << AnularModalidadCoat << AspectoAplicacion << NombreEstiloActivo()
             << Nucleo.ThemeFeatures << URLAccesoMenuWebDistribuidor << Nucleo.ThemeColorSet << Nucleo.ThemeIconsList
             << Nucleo.ThemeMenuIconsList;
    h.Fuente = FuenteAplicacion;
    // The cache key changes when the icon sheet is replaced, which spares comparing its pixels. A
    // large number is scaled so that a small difference in the scale factor is not lost in the
    // rounding.
    h.Valores = {Nucleo.ThemeIcons.cacheKey(), ColorGradienteInicio, ColorGradienteFin, ColorFondoEstilo,
                 ColorFondoInfo, ColorBarraDesplazamiento, Nucleo.ScaleValue(1000), ColorSistemaEstilo(clBtnFace),
                 ColorSistemaEstilo(clWindow), ColorSistemaEstilo(clWindowText)};
    return h;
}

// ---------------------------------------------------------------- colours

int TfGENEINIC::GetStyleSystemColor(int Color)
{
    // Window text is plain black when the look is a Windows or Basic one, even if the capabilities
    // include the styled mode.
    if (Color == clWindowText && !AspectoConEstilo()) return 0;
    if (ModoEstilo()) return ColorSistemaEstilo(Color);
    // Outside the styled mode the code itself is returned, still unresolved; QColorDeColor
    // resolves it when it is painted.
    return Color;
}

// Maps a colour chosen for a light, unstyled window to one that suits the active style.
int TfGENEINIC::GetBetterColor(int Color)
{
    if (Color == clWindowText && !AspectoConEstilo()) return 0;
    if (!ModoEstilo()) return Color;
    // White and black are answered from the style's window and text colours before the names are
    // tried, so entries for them in the theme's colour set have no effect here.
    if (Color == 0xFFFFFF) return GetStyleSystemColor(clWindow);
    if (Color == 0) return GetStyleSystemColor(clWindowText);
    const QString nombre = ObtenerNombreColorVCL(Color);
    if (!nombre.isEmpty()) {
        try {
            // A colour with a known name takes the theme's value for that name; a value that
            // cannot be converted ends as black. Colours without a name pass unchanged.
            return ConvertirTextoEnColor(ValorLista(ThemeColorSet, nombre));
        } catch (const std::exception &) {
            return 0;
        }
    }
    return Color;
}

// Tells which background a control has, to paint something that must blend with it. Outside the
// styled mode the control's own Color property is preferred to the recorded or palette colour.
int TfGENEINIC::GetStyleColor(QWidget *Control)
{
    if (!Control) return 0;
    if (!ModoEstilo()) {
        if (TienePropiedad(Control, QStringLiteral("Color")))
            return ConvertirVariantEnEntero(LeerValorPropiedad(Control, QStringLiteral("Color")));
        return ColorControl(Control);
    }
    const int panel = ColorElementoEstilo(QStringLiteral("scPanel"), ColorSistemaEstilo(clBtnFace));
    if (qobject_cast<TPanel *>(Control)) return panel;
    if (qobject_cast<TDBEdit *>(Control))
        return ColorElementoEstilo(QStringLiteral("scEdit"), ColorSistemaEstilo(clWindow));
    // The tree's palette is read so that a colour given to it by ConfigurarAspecto is the one
    // returned.
    if (qobject_cast<QTreeView *>(Control)) return ColorDeQColor(Control->palette().color(QPalette::Base));
    // List boxes are kept out of this case and take the panel colour at the end.
    if (qobject_cast<QListView *>(Control) && !qobject_cast<TListBox *>(Control))
        return ColorElementoEstilo(QStringLiteral("scListView"), ColorSistemaEstilo(clWindow));
    return panel;
}

// Two style fonts are known, the grid item and the text label; for other names, and outside the
// styled mode, the caller's default comes back.
int TfGENEINIC::GetStyleFontColor(const QString &StyleFont, int DefaultColor)
{
    if (!ModoEstilo()) return DefaultColor;
    if (StyleFont == QLatin1String("sfGridItemNormal") || StyleFont == QLatin1String("sfTextLabelNormal"))
        return ColorElementoEstilo(StyleFont, ColorSistemaEstilo(clWindowText));
    return DefaultColor;
}

// Switches a grid between its read-only and editable dress, and can be called repeatedly as the
// state changes. Opciones is searched for the word "ReadOnly", so other options may stand beside
// it.
void TfGENEINIC::SetDBGridStyleColor(QWidget *DBGrid, const QString &Opciones)
{
    if (!DBGrid) return;
    QStringList elementos = ElementosEstilo(DBGrid);
    if (Opciones.contains(QLatin1String("ReadOnly"))) {
        AsignarColorControl(DBGrid, ColorFondoInfo);
        if (ModoEstilo()) AsignarColorFijo(DBGrid, ColorBarraDesplazamiento);
        elementos.removeAll(QStringLiteral("client"));
    } else {
        AsignarColorControl(DBGrid, GetStyleSystemColor(clWindow));
        if (ModoEstilo()) AsignarColorFijo(DBGrid, GetStyleSystemColor(clBtnFace));
        // The test keeps the element from being added twice when an editable grid is dressed
        // again.
        if (!elementos.contains(QLatin1String("client"))) elementos << QStringLiteral("client");
    }
    AsignarElementosEstilo(DBGrid, elementos);
}

// Grado is a percentage: 20 turns a component of 200 into 200 * 0.8 = 160, and 100 gives black. A
// negative Grado lightens, up to 255 per component. System codes are not resolved here, so the
// caller has to pass a plain colour.
int TfGENEINIC::OscurecerColor(int Color, double Grado)
{
    const quint32 valor = quint32(Color);
    const double factor = 1.0 - Grado / 100.0;
    auto componente = [factor](quint32 c) {
        const double v = std::nearbyint(double(c) * factor); // halves to the even neighbour
        return int(qBound(0.0, v, 255.0));
    };
    const int rojo = componente(valor & 0xFF);
    const int verde = componente((valor >> 8) & 0xFF);
    const int azul = componente((valor >> 16) & 0xFF);
    return rojo + verde * 256 + azul * 65536;
}

// ---------------------------------------------------------------- drawing and pictures

void TfGENEINIC::DrawBitmapInCanvas(QPainter *Canvas, const QPixmap &Bitmap, const QRect &DestRect, int OffSet)
{
    if (!Canvas || Bitmap.isNull()) return;
    int izquierda = DestRect.left();
    // The strip is the icon plus 4 pixels, measured from the rectangle's own left edge before
    // OffSet is applied. With a left edge of 100 it ends at 120, and a 16 pixel picture is drawn
    // at x = 102.
    const int derecha = izquierda + kTamanoIcono + 4;
    // OffSet is a position on the canvas, not a distance, and -1 means none. It moves the left
    // edge alone.
    if (OffSet != -1) izquierda = OffSet;
    const int arriba = DestRect.top();
    const int alto = DestRect.height();
    const int x = izquierda + (derecha - izquierda - Bitmap.width()) / 2;
    const int y = arriba + (alto - Bitmap.height()) / 2;

    // The strip is filled with the colour already on the canvas where the picture will go, so it
    // must be read before the fillRect. On a device that is neither an image nor a pixmap the
    // brush colour serves instead.
    QColor fondo = Canvas->brush().color();
    QImage lienzo;
    if (auto *imagen = dynamic_cast<QImage *>(Canvas->device())) lienzo = imagen->copy(x, y, 1, 1);
    else if (auto *pixmap = dynamic_cast<QPixmap *>(Canvas->device())) lienzo = pixmap->copy(x, y, 1, 1).toImage();
    if (!lienzo.isNull() && x >= 0 && y >= 0) fondo = lienzo.pixelColor(0, 0);
    Canvas->fillRect(QRect(izquierda, arriba, derecha - izquierda, alto), fondo);

    QPixmap transparente = Bitmap;
    const QImage origen = Bitmap.toImage();
    // The bottom left pixel gives the key colour from which the mask is built, so a picture drawn
    // here needs its background colour in that corner.
    const QColor clave = origen.pixelColor(0, origen.height() - 1);
    transparente.setMask(QBitmap::fromImage(origen.createMaskFromColor(clave.rgb(), Qt::MaskInColor)));
    Canvas->drawPixmap(x, y, transparente);
}

QString TfGENEINIC::GetListaEstilos()
{
    TStringList lista;
    const QDir carpeta(CarpetaPrograma + QStringLiteral("Styles"));
    const QStringList archivos = carpeta.entryList({QStringLiteral("*.vsf")}, QDir::Files | QDir::Hidden, QDir::Unsorted);
    // The name is cut at the first dot, so "Uno.vsf" is listed as "Uno". The order is the one the
    // folder gives, as no sorting is asked for.
    for (const QString &a : archivos) lista.Add(a.section(u'.', 0, 0));
    return lista.Text();
}

void TfGENEINIC::AsignarBackgroundTema(QWidget *AForm)
{
    if (!AForm || AspectoAplicacion == QLatin1String("Basic")) return;
    const QString carpeta = CarpetaPrograma + QStringLiteral("Styles/");
    for (QObject *c : ComponentesPropios(AForm)) {
        if (c->objectName() == QLatin1String("Image1")) {
            auto *imagen = qobject_cast<QLabel *>(c);
            if (!imagen) continue;
            // Three attempts: the look's own picture, the default one, and a transparent pixel, so
            // the label never keeps the picture of an earlier look.
            QPixmap fondo(ModoEstilo() ? carpeta + AspectoAplicacion + QStringLiteral("Background.jpg")
                                       : carpeta + QStringLiteral("DefaultBackground.jpg"));
            if (fondo.isNull()) fondo = QPixmap(carpeta + QStringLiteral("DefaultBackground.jpg"));
            if (fondo.isNull()) fondo = PixmapVacio(1, 1);
            imagen->setPixmap(fondo);
        } else if (c->objectName() == QLatin1String("ImagenKRM")) {
            auto *imagen = qobject_cast<QLabel *>(c);
            if (!imagen) continue;
            // The new name makes this branch run once per label: a later call finds no "ImagenKRM"
            // and so does not add a second click filter.
            imagen->setObjectName(QStringLiteral("InfoTheme"));
            if (ThemeHintText.isEmpty()) {
                imagen->hide();
                continue;
            }
            QPixmap info = geneinic::Dialogo(DialogosNucleo().imagenInformacionMensaje, "TfGENEMENS")();
            if (info.isNull()) info = BMPInformacion;
            imagen->setPixmap(info);
            // The size has to be settled before the move below, which uses the image's width.
            imagen->adjustSize();
            AsignarAnclajes(imagen, TAnchors(TAnchorKind::akTop) | TAnchorKind::akRight);
            int arriba = 24;
            // In these two modes the image is lowered by the height of the tab bar.
            if (ModalidadInterfazOperativa == QLatin1String("Tabulada")
                || ModalidadInterfazOperativa == QLatin1String("Auto"))
                arriba += ScaleValue(kAlturaBarraPestanas);
            // Twenty-four pixels are left at the right: in a form 1000 wide an image of 48 goes to
            // x = 928.
            imagen->move(AForm->width() - imagen->width() - 24, arriba);
            imagen->setCursor(Qt::PointingHandCursor);
            QString pista = QStringLiteral("\r\n");
            for (const QString &l : ThemeHintText.split(QStringLiteral("·"))) {
                // The hint's parts are separated by "·". The one starting with "URL=" is the
                // address that the click opens, so it is kept out of the text shown.
                if (l.section(u'=', 0, 0) == QLatin1String("URL") && l.contains(u'=')) continue;
                pista += QStringLiteral("  ") + l + QStringLiteral("  \r\n");
            }
            imagen->setToolTip(pista);
            imagen->show();
            // The filter belongs to the image and is deleted with it. The action captures this
            // object, which therefore has to outlive the image.
            new ClicImagen(imagen, [this, imagen] { OnImagenKRMClick(imagen); });
        }
    }
}

void TfGENEINIC::OnImagenKRMClick(QObject *)
{
    ShowWebBrowser(ExtraerEntre(ThemeHintText, QStringLiteral("URL="), QStringLiteral("·")), QString());
}

void TfGENEINIC::AsignarLogoEmpresa(QObject *Imagen, const QString &Path)
{
    auto *ventana = qobject_cast<QLabel *>(Imagen);
    if (!ventana) return; // report images take their picture from LogoInforme
    // Hidden first, so that each early return below leaves no logo showing, not even that of the
    // company active before.
    ventana->hide();
    if (Path.isEmpty() || !QFileInfo(Path).isFile()) return;
    if (VisualizarLogoEmpresaEnMenu != QLatin1String("SI")) return;
    QPixmap imagen(Path);
    if (imagen.isNull()) return;
    const QString nombre = Path.toUpper();
    // The ending of the name decides the treatment, not the contents of the file.
    if (nombre.endsWith(QLatin1String(".PNG"))) {
        QPixmap blanco(imagen.size());
        blanco.fill(Qt::white);
        {
            QPainter p(&blanco);
            p.drawPixmap(0, 0, imagen);
        }
        const QImage i = blanco.toImage();
        // Once the picture lies on white, pure red is the key colour for its mask.
        blanco.setMask(QBitmap::fromImage(i.createMaskFromColor(QColor(Qt::red).rgb(), Qt::MaskInColor)));
        imagen = blanco;
    } else if (!nombre.endsWith(QLatin1String(".BMP")) && !nombre.endsWith(QLatin1String(".JPG"))
               && !nombre.endsWith(QLatin1String(".JPEG"))) {
        // A picture that is not PNG, BMP or JPEG gets a frame 2 pixels wide in the window text
        // colour, set in by one pixel so that the pen stays inside the picture.
        QPainter p(&imagen);
        p.setPen(QPen(QColorDeColor(GetStyleSystemColor(clWindowText)), 2));
        p.drawRect(QRect(1, 1, imagen.width() - 2, imagen.height() - 2));
    }
    ventana->setPixmap(imagen);
    ventana->show();
}
