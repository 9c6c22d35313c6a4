/*
 * Runs a four-operation calculator whose buttons are panels. Mouse releases caught by an event
 * filter and keys caught by the form normally meet in PanelClick, which shows the press and hands
 * the function's name to EjecutarFuncion. The state is the display text, the first operand in
 * DisplayCaptionAnt and the operation in FuncionActual; Calcular combines them and leaves its
 * result on the display as the next first operand. Closing the form turns the display into
 * Resultado.
 */
#include "genew/dialogos/Genecalc.h"

#include "ui_Genecalc.h"

#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

#include <QMouseEvent>

TfGENECALC *fGENECALC = nullptr;

namespace {

const QString kError = QStringLiteral("Error");
// Has three uses: the function of the equals key, the prefix of a chained operation
// ("IgualSumar"), and the value of FuncionActual while a result is on display.
const QString kIgual = QStringLiteral("Igual");

// Given FuncionActual, it tells whether an operation is pending: empty and "Igual" both answer
// false.
bool EsOperacion(const QString &Funcion)
{
    return Funcion == QLatin1String("Sumar") || Funcion == QLatin1String("Restar")
           || Funcion == QLatin1String("Multiplicar") || Funcion == QLatin1String("Dividir");
}

bool EsFuncionDigito(const QString &Funcion)
{
    return Funcion.size() == 1 && Funcion.at(0) >= u'0' && Funcion.at(0) <= u'9';
}

QString SeparadorDecimal()
{
    return QString(FormatSettings.DecimalSeparator);
}

// Hands the clicks of the buttons it watches to the calculator.
class TFiltroBotones : public QObject
{
public:
    // The calculator is also the QObject parent, so the filter is destroyed with the form and
    // needs no delete.
    explicit TFiltroBotones(TfGENECALC *Calculadora) : QObject(Calculadora), m_calculadora(Calculadora) {}
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        return m_calculadora->EventoBoton(watched, e);
    }

private:
    TfGENECALC *m_calculadora;
};

} // namespace

TfGENECALC::TfGENECALC(QObject *Owner) : TForm(Owner), ui(new Ui::TfGENECALC)
{
    ui->setupUi(this);
    Display = ui->Display;
    struct Texto { const char *boton; QString caption; };
    const Texto textos[] = {
        {"fn0", QStringLiteral("0")}, {"fn1", QStringLiteral("1")}, {"fn2", QStringLiteral("2")},
        {"fn3", QStringLiteral("3")}, {"fn4", QStringLiteral("4")}, {"fn5", QStringLiteral("5")},
        {"fn6", QStringLiteral("6")}, {"fn7", QStringLiteral("7")}, {"fn8", QStringLiteral("8")},
        {"fn9", QStringLiteral("9")}, {"fnPuntoDecimal", SeparadorDecimal()},
        {"fnSumar", QStringLiteral("+")}, {"fnRestar", QStringLiteral("-")},
        {"fnMultiplicar", QStringLiteral("x")}, {"fnDividir", QStringLiteral("/")},
        {"fnIgual", QStringLiteral("=")}, {"fnPonerACero", QStringLiteral("C")},
        {"fnApagar", QStringLiteral("Off")},
    };
    for (const Texto &t : textos) {
        if (auto *panel = findChild<TPanel *>(QLatin1String(t.boton))) {
            panel->SetCaption(t.caption);
            // Tag 1 marks the panels that act as buttons. FormCreate installs the event filter by
            // this tag, so it has to be set before Create().
            panel->SetTag(1);
        }
    }
    SetKeyPreview(true);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnShow = [this](QObject *s) { FormShow(s); };
    OnActivate = [this](QObject *s) { FormActivate(s); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
    Create();
}

TfGENECALC::~TfGENECALC()
{
    delete ui;
}

TPanel *TfGENECALC::Boton(const QString &Funcion) const
{
    return findChild<TPanel *>(QStringLiteral("fn") + Funcion);
}

void TfGENECALC::FormCreate(QObject *)
{
    auto *filtro = new TFiltroBotones(this);
    for (TPanel *panel : findChildren<TPanel *>())
        if (panel->Tag() == 1)
            panel->installEventFilter(filtro);
    if (fGENEINIC) {
        // The kernel's set-up also gives the look and translates.
        fGENEINIC->ConfigurarForm(this);
        fGENEINIC->SetFormDimensionStd(this, QStringLiteral("Design,NoSizeable"));
    }
}

void TfGENECALC::FormShow(QObject *)
{
    if (fGENEINIC)
        fGENEINIC->SetInternacionalizacion(this, QString());
}

void TfGENECALC::FormActivate(QObject *)
{
    update();
}

void TfGENECALC::FormClose(QObject *, TCloseAction &Action)
{
    double valor = 0;
    // Text that is not a number, such as "Error", gives 0. A pending operation is not computed
    // here: 5 + 3 and then Off leaves 3.
    Resultado = TryStrToFloat(Display->text(), valor) ? valor : 0;
    Action = TCloseAction::caHide;
}

bool TfGENECALC::EventoBoton(QObject *Boton, QEvent *e)
{
    if (e->type() != QEvent::MouseButtonRelease)
        return false;
    auto *raton = static_cast<QMouseEvent *>(e);
    auto *panel = qobject_cast<TPanel *>(Boton);
    // A press dragged off the button before release does not count as a click.
    if (!panel || raton->button() != Qt::LeftButton || !panel->rect().contains(raton->position().toPoint()))
        return false;
    PanelClick(panel);
    return true;
}

void TfGENECALC::PanelClick(QObject *Sender)
{
    auto *panel = qobject_cast<TPanel *>(Sender);
    if (!panel)
        return;
    panel->SetBevelOuter(TBevelCut::bvLowered);
    // repaint() draws the lowered bevel at once; a deferred update() could come after the bevel is
    // raised again.
    panel->repaint();
    Esperar(75);
    panel->SetBevelOuter(TBevelCut::bvRaised);
    // Drops the "fn" prefix of the object name: "fnSumar" runs "Sumar". Renaming a panel therefore
    // changes what it does.
    EjecutarFuncion(panel->objectName().mid(2));
}

void TfGENECALC::EjecutarFuncion(const QString &Funcion)
{
    if (Funcion == QLatin1String("Apagar")) {
        Close();
        return;
    }
    if (Funcion == QLatin1String("PonerACero")) {
        FuncionActual.clear();
        DisplayCaptionAnt.clear();
        Display->setText(QStringLiteral("0"));
        return;
    }
    if (Display->text() == kError)
        Display->setText(QStringLiteral("0"));
    // An operation while another one is pending computes that one first.
    QString funcion = Funcion;
    // In 5 + 3 x, the "x" becomes "IgualMultiplicar": Calcular shows 8 and leaves "Multiplicar"
    // pending.
    if (EsOperacion(Funcion) && EsOperacion(FuncionActual))
        funcion = kIgual + Funcion;

    if (funcion == QLatin1String("PuntoDecimal")) {
        // A number takes a single separator; a second press changes nothing.
        if (!Display->text().contains(SeparadorDecimal()))
            Display->setText(Display->text() + SeparadorDecimal());
    } else if (EsOperacion(funcion)) {
        FuncionActual = funcion;
    } else if (EsFuncionDigito(funcion)) {
        if (FuncionActual.isEmpty()) {
            // A lone "0" is replaced, so 0 then 7 gives "7", not "07".
            Display->setText(Display->text() == QLatin1String("0") ? funcion
                                                                    : Display->text() + funcion);
        } else if (FuncionActual == kIgual) {
            // After a result, a digit starts a new number, whereas an operation would take the
            // result as its first operand.
            DisplayCaptionAnt.clear();
            Display->setText(funcion);
            FuncionActual.clear();
        } else if (DisplayCaptionAnt.isEmpty()) {
            // An empty DisplayCaptionAnt means the second operand has not begun. Its first digit
            // saves the displayed number and replaces it; later digits are appended.
            DisplayCaptionAnt = Display->text();
            Display->setText(funcion);
        } else {
            Display->setText(Display->text() + funcion);
        }
    } else if (funcion.startsWith(kIgual)) {
        Calcular(funcion.mid(kIgual.size()));
    }
}

void TfGENECALC::Calcular(const QString &Encadenada)
{
    // Also covers a repeated equals, since FuncionActual is then "Igual" and the result stays as
    // it is.
    if (!EsOperacion(FuncionActual))
        return; // nothing pending
    double primero = 0;
    double segundo = 0;
    const bool numeros = TryStrToFloat(DisplayCaptionAnt, primero)
                         && TryStrToFloat(Display->text(), segundo);
    const bool division = FuncionActual == QLatin1String("Dividir");
    // Clearing both fields drops the pending operation; the next function then starts from "0" in
    // place of "Error".
    if (!numeros || (division && segundo == 0)) {
        Display->setText(kError);
        FuncionActual.clear();
        DisplayCaptionAnt.clear();
        return;
    }
    double resultado = 0;
    if (FuncionActual == QLatin1String("Sumar"))
        resultado = primero + segundo;
    else if (FuncionActual == QLatin1String("Restar"))
        resultado = primero - segundo;
    else if (FuncionActual == QLatin1String("Multiplicar"))
        resultado = primero * segundo;
    else
        resultado = primero / segundo;
    // The rounded text is what a chained operation reads back: 1 / 3 shows 0.33, and x 3 then
    // gives 0.99.
    Display->setText(FormatFloat(QStringLiteral("0.##"), resultado));
    DisplayCaptionAnt.clear();
    FuncionActual = Encadenada.isEmpty() ? kIgual : Encadenada;
}

void TfGENECALC::FormKeyPress(QObject *, QChar &Key)
{
    const char16_t c = Key.unicode();
    QString funcion;
    if (c == u'\b') {
        // "Error" counts as "0" here, and removing the last character gives "0", so the display
        // never ends up empty.
        QString texto = Display->text() == kError ? QStringLiteral("0") : Display->text();
        texto.chop(1);
        Display->setText(texto.isEmpty() ? QStringLiteral("0") : texto);
        // A null character marks the key as handled, so the focused control does not receive it
        // too.
        Key = QChar();
        return;
    }
    if (c >= u'0' && c <= u'9')
        funcion = QString(Key);
    else if (c == u'+')
        funcion = QStringLiteral("Sumar");
    else if (c == u'-')
        funcion = QStringLiteral("Restar");
    else if (c == u'*' || c == u'x' || c == u'X')
        funcion = QStringLiteral("Multiplicar");
    else if (c == u'/')
        funcion = QStringLiteral("Dividir");
    else if (c == u'=' || c == u'\r')
        funcion = kIgual;
    else if (c == u',' || c == u'.')
        funcion = QStringLiteral("PuntoDecimal");
    else if (c == u'C' || c == u'c')
        funcion = QStringLiteral("PonerACero");
    else if (c == u'O' || c == u'o' || c == 0x1B)
        funcion = QStringLiteral("Apagar");
    if (funcion.isEmpty())
        return;
    Key = QChar();
    // Going through the panel makes a typed key show the same press as a click; without a panel
    // the function still runs.
    if (TPanel *boton = Boton(funcion))
        PanelClick(boton);
    else
        EjecutarFuncion(funcion);
}
