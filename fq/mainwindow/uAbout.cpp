/*
 * Builds the about box by hand at fixed positions: an icon, the product name with its version in a
 * large bold font, two clickable addresses and a Close button. Clicks on the addresses go to the
 * Dialogs object passed in, which opens them on the desktop. Close rejects the dialog.
 */
#include "uAbout.h"

#include <QLabel>
#include <QPushButton>

#include "Dialogs.h"
#include "ProductVersion.h"
#include "StatusIcons.h"

namespace fq {
namespace {

// adjustSize fits the label to its text; with no layout, nothing else would size the absolutely
// placed labels.
QLabel* PlacedLabel(QWidget* parent, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->move(left, top);
    label->adjustSize();
    return label;
}

// Navy, underlined, with a hand cursor; a click runs the slot.
QLabel* LinkLabel(QWidget* parent, const QString& text, int left, int top) {
    // The text is escaped before it goes into the rich-text link, so a character such as & in an
    // address shows as itself. The href is only a placeholder, because the click is handled by a
    // slot rather than by following the link.
    QLabel* label = PlacedLabel(parent, QStringLiteral("<a href=\"#\" style=\"color:navy\">%1</a>").arg(text.toHtmlEscaped()), left, top);
    label->setTextFormat(Qt::RichText);
    label->setCursor(Qt::PointingHandCursor);
    label->setToolTip(text);
    return label;
}

}  // namespace

TfrmAbout::TfrmAbout(Dialogs& dialogs, QWidget* parent) : QDialog(parent), dialogs_(dialogs) {
    setWindowTitle(QStringLiteral("About"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The size is fixed because every child is placed at absolute coordinates.
    setFixedSize(332, 138);

    Image1 = new QLabel(this);
    Image1->setPixmap(QPixmap::fromImage(StatusIconImage(StatusIconIndex(3, 7), 32)));
    Image1->setGeometry(24, 24, 32, 32);

    Label1 = PlacedLabel(this, QStringLiteral("Fennquill ") + QString::fromLatin1(kProductVersion), 72, 24);
    QFont product(QStringLiteral("Arial Black"));
    product.setPixelSize(19);
    product.setBold(true);
    Label1->setFont(product);
    // The label is sized again after the font change, since the first adjustSize measured the
    // default font.
    Label1->adjustSize();

    Label4 = PlacedLabel(this, QStringLiteral("Mail to: "), 24, 96);
    Label5 = LinkLabel(this, QString::fromLatin1(kSupportAddress), 64, 96);
    Label2 = PlacedLabel(this, QStringLiteral("Web:"), 24, 112);
    Label3 = LinkLabel(this, QString::fromLatin1(kWebAddress), 64, 112);
    connect(Label5, &QLabel::linkActivated, this, &TfrmAbout::Label5Click);
    connect(Label3, &QLabel::linkActivated, this, &TfrmAbout::Label3Click);

    Button1 = new QPushButton(QStringLiteral("Close"), this);
    Button1->setGeometry(248, 96, 75, 25);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
}

// The mail link gets the mailto: scheme so that the desktop starts a new mail; the web address
// opens as it is given.
void TfrmAbout::Label5Click() { dialogs_.OpenInShell(QStringLiteral("mailto:") + QString::fromLatin1(kSupportAddress)); }

void TfrmAbout::Label3Click() { dialogs_.OpenInShell(QString::fromLatin1(kWebAddress)); }

}  // namespace fq
