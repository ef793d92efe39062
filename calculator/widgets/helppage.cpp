// The help page: a short note about the program and a link to its home page.

#include "calculator/widgets/tcalc.h"
#include "ports/widgets/fonts.h"

#include <QDesktopServices>
#include <QLabel>
#include <QUrl>

const char *const TCalc::HomePageUrl = "https://brisel.example.org/";

namespace {

QString helpText()
{
    const QString rule(33, QLatin1Char('-'));
    const QStringList lines = {
        rule,
        QString(),
        QStringLiteral("이 계산기는 Brisel 제품을"),
        QString(),
        QStringLiteral("사용하시는 분들께 드리는"),
        QStringLiteral("작은 덤 프로그램입니다."),
        QString(),
        QStringLiteral("새 소식과 다른 프로그램은"),
        QStringLiteral("홈페이지에서 만나 보세요."),
        QString(),
        QString::fromLatin1(TCalc::HomePageUrl),
        QString(),
        rule,
    };
    return lines.join(QLatin1Char('\n'));
}

} // namespace

void TCalc::createHelpPage()
{
    Label7 = new QLabel(helpText(), TabSheet2);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setTextFormat(Qt::PlainText);
    Label7->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label7->setFont(fonts::gulim(13));
    Label7->setGeometry(15, 15, 236, 181);

    const QString url = QString::fromLatin1(HomePageUrl);
    KURL21 = new QLabel(QStringLiteral("<a href=\"%1\" style=\"color: blue; text-decoration: "
                                       "underline;\">%1</a>")
                            .arg(url.toHtmlEscaped()),
        TabSheet2);
    KURL21->setObjectName(QStringLiteral("KURL21"));
    KURL21->setAccessibleName(QStringLiteral("Home page link"));
    KURL21->setTextFormat(Qt::RichText);
    KURL21->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    KURL21->setAlignment(Qt::AlignCenter);
    KURL21->setCursor(Qt::PointingHandCursor);
    KURL21->setGeometry(45, 225, 168, 16);
    // The link keeps its hint whatever the hint switch of the calculator page says.
    KURL21->setToolTip(QStringLiteral("Brisel 홈페이지로 갑니다"));
    connect(KURL21, &QLabel::linkActivated, this,
        [](const QString &link) { QDesktopServices::openUrl(QUrl(link)); });
}
