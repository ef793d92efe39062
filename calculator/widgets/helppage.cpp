// The help page: how to use the program, in a read-only text view, and a link to the manual.
// It is built when its tab is first shown.

#include "calculator/widgets/calculatorwindow.h"
#include "calculator/widgets/linklabel.h"
#include "ports/widgets/fonts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

namespace {

// The help as it is written: the title, then sections that open with "[heading]" (the rest of
// that line says more of it); "· " starts an item of a list, every other line is a paragraph.
QStringList helpLines()
{
    const QStringList lines = {
        QStringLiteral("Brisel 계산기 도움말"),
        QString(),
        QStringLiteral("[계산 시트]"),
        QStringLiteral("한 줄에 식을 하나씩 씁니다."),
        QStringLiteral("· Enter: 커서가 있는 줄을 계산해 답을 보여 주고, 답을 클립보드에 "
                       "복사한 뒤 아래에 새 줄을 엽니다."),
        QStringLiteral("· Space: 마지막으로 읽은 줄을 다시 계산합니다. 시트는 그대로이고, 답은 "
                       "화면 낭독기가 읽지 않아 입력을 방해하지 않습니다."),
        QStringLiteral("· 더블 클릭: 클립보드의 값을 커서 위치에 붙여 넣습니다."),
        QStringLiteral("Left와 Right는 줄 정렬을 바꾸고, Hint는 시트의 힌트를 켜고 끕니다."),
        QStringLiteral("시트에서 Tab을 누르면 답 칸으로 갑니다. 식에 오류가 있던 줄의 답은 "
                       "주황색으로 보입니다."),
        QString(),
        QStringLiteral("[키패드]"),
        QStringLiteral("단추는 함수 이름, 숫자, 연산자를 커서 위치에 넣습니다. B는 커서 앞의 한 "
                       "글자를, C는 시트와 답을 모두 지웁니다. Enter 단추는 Enter 키와 "
                       "같습니다."),
        QString(),
        QStringLiteral("[연산자] 먼저 묶이는 것부터"),
        QStringLiteral("· 부호 + -: ^보다 먼저 묶입니다. -2^2 = 4, 2^-2 = 0.25"),
        QStringLiteral("· ^ 거듭제곱: 오른쪽부터 묶습니다. 2^3^2 = 512"),
        QStringLiteral("· * 곱하기, / 나누기, % 정수 나머지: 7%3 = 1, -7%3 = -1. %는 두 수의 "
                       "소수 부분을 버리고 나눕니다."),
        QStringLiteral("· + 더하기, - 빼기"),
        QStringLiteral("같은 단계는 왼쪽부터 계산하고, 괄호 ( )로 순서를 바꿉니다. 곱하기 "
                       "기호는 생략할 수 없습니다."),
        QString(),
        QStringLiteral("[함수 18가지와 상수]"),
        QStringLiteral("· sin cos tan cotan: 각은 라디안"),
        QStringLiteral("· arcsin arccos arctan: 답은 도(°)"),
        QStringLiteral("· rad: 도를 라디안으로"),
        QStringLiteral("· exp, ln, log(상용로그), log2"),
        QStringLiteral("· sqrt(제곱근), sqr(제곱), abs(절댓값)"),
        QStringLiteral("· round(반올림, .5는 짝수 쪽), trunc(소수 버림)"),
        QStringLiteral("· random(n): 0부터 n-1까지의 정수 난수"),
        QStringLiteral("· 상수 pi(원주율)와 e"),
        QStringLiteral("함수 이름 바로 뒤에 괄호를 씁니다: sin(30). 대소문자는 가리지 "
                       "않습니다."),
        QString(),
        QStringLiteral("[변수]"),
        QStringLiteral("r=2처럼 이름=식으로 값을 넣고 다른 줄에서 그 이름을 씁니다. 처음 쓰는 "
                       "이름은 0입니다. 변수는 그래프 창과 함께 쓰며, 그래프를 그리면 x가 "
                       "바뀝니다."),
        QString(),
        QStringLiteral("[오류 표시]"),
        QStringLiteral("식에 잘못된 곳(모르는 이름, 빠진 괄호, 0으로 나누기 등)이 있으면 계산은 "
                       "그 자리에서 멈추고, 답에는 오류 앞까지 읽은 값이 나옵니다. 1/0의 답은 "
                       "1입니다. 넘침처럼 계산할 수 없는 값은 오류 상자로 알립니다."),
        QString(),
        QStringLiteral("[단위변환]"),
        QStringLiteral("길이, 부피, 면적, 무게 가운데 하나를 고릅니다. 검은 칸에 수를 넣고 "
                       "Enter를 누르면 모든 단위로 바꿉니다. 단위 단추는 그 단위 하나가 "
                       "얼마인지 보여 줍니다."),
        QStringLiteral("· 칸을 클릭하면 그 값이 클립보드로 복사됩니다."),
        QStringLiteral("· 칸을 더블 클릭하면 클립보드 값(계산 시트의 답 등)을 넣고 바꿉니다."),
        QStringLiteral("Clear는 그 쪽의 칸을 모두 비웁니다."),
        QString(),
        QStringLiteral("[그래프 창] 그래프 단추 또는 Ctrl+G"),
        QStringLiteral(
            "F(x) = 칸에 x의 식을 쓰고 Enter를 누르면 지금 그림 위에 그립니다. x1, "
            "x2는 x의 범위, y1, y2는 y의 범위이고, 범위 칸에서 Enter를 누르거나 칸을 "
            "떠나면 지우고 다시 그립니다. 그림 위에서 마우스를 움직이면 x와 f(x)가 보입니다."),
        QStringLiteral("· 그림: 휠로 포인터를 중심으로 확대·축소하고, 끌어서 옮깁니다. 지운 뒤 "
                       "그린 그래프를 새 범위로 모두 다시 그리고, 범위 칸에 새 범위가 들어갑니다."),
        QStringLiteral("· 그림에 초점이 있을 때: ←, →(Shift와 함께 10칸), Home, End로 읽는 "
                       "열을 옮기면 x와 f(x)를 읽어 줍니다. +, -로 확대·축소하고, Ctrl+화살표"
                       "(Ctrl+Left, Ctrl+Right, Ctrl+Up, Ctrl+Down)로 옮기며, Ctrl+0은 기본 "
                       "범위(-10 ~ 10)로 돌아갑니다."),
        QStringLiteral("· 도구 단추: 그리기, 그래프 색, 지우기, 목록 함수 그리기, 목록에 추가, "
                       "목록에서 삭제, 입력란으로 보내기, 목록 색, 목록 파일(*.cal) 열기와 "
                       "저장, 목록 전체 삭제"),
        QStringLiteral("· 목록: 클릭하면 그 함수의 색을, 더블 클릭하면 그래프를 보여 주고, "
                       "오른쪽 단추로 색과 주석을 바꿉니다."),
        QStringLiteral("· 관심점: 그림에 초점이 있으면 추적하는 그래프의 x절편, y절편, 극대, "
                       "극소, 교점이 작은 고리로 보입니다. ]는 다음, [는 이전 관심점으로 가서 "
                       "그 종류와 값을 읽어 줍니다. 고리 가까이에 마우스를 대면 값이 모두 "
                       "보입니다. 긴 함수는 관심점을 찾는 데 시간이 걸려, 그동안은 찾은 "
                       "관심점까지만 갑니다."),
        QStringLiteral("· Up, Down은 추적할 그래프를 고릅니다. 그래프를 클릭해도 가장 가까운 "
                       "그래프를 추적합니다. Ctrl+C는 추적하는 점을 x와 y(탭으로 나눔)로 "
                       "복사합니다."),
        QStringLiteral("· 소리: H는 추적하는 그래프를 보이는 x 범위에서 약 3초 동안 소리로 "
                       "들려 줍니다. y가 클수록 음이 높고, 소리는 왼쪽에서 오른쪽으로 "
                       "옮겨 갑니다. H를 다시 누르거나 Esc로 멈추고, V는 크게, Shift+V는 작게 "
                       "합니다. 옵션의 추적 소리를 켜면 추적할 때마다 그 점의 음이 납니다."),
        QStringLiteral("· 함숫값 표(함수 메뉴, Ctrl+T): 보이는 x 범위에서 그린 함수마다 값을 "
                       "표로 보여 줍니다(처음에는 21줄). x 간격을 바꿀 수 있고, TSV로 복사하거나 "
                       "CSV 파일로 저장합니다. 긴 표는 만든 줄부터 보이며, 멈춤 단추로 "
                       "그만 만들 수 있습니다."),
        QStringLiteral("· 보기 메뉴: 확대, 축소, 네 방향으로 옮기기, 기본 범위, 추적의 처음과 "
                       "끝, 관심점, 추적할 그래프, 점 복사, 소리의 명령과 키"),
        QStringLiteral("· 옵션 메뉴: 정밀하게 그리기(2000점), 표준으로 그리기(200점), 그리는 "
                       "과정 보기, 점 잇기(이웃한 점을 선으로), 추적 소리, 도움 힌트 보기"),
        QStringLiteral("· 키보드: Tab으로 그림에 갑니다. F10은 메뉴, F1은 이 도움말, Ctrl+O와 "
                       "Ctrl+S는 목록 파일 열기와 저장, Ctrl+W는 닫기, Ctrl+Shift+A는 목록에 추가, "
                       "목록에서 Space는 체크를 켜고 끕니다. 그림의 힌트에 그림의 키가 모두 "
                       "있습니다."),
    };
    return lines;
}

// The anchor of a section's heading, for showing the help at that section.
QString anchorOf(const QString &heading)
{
    return heading == QStringLiteral("그래프 창")
        ? QString::fromLatin1(CalculatorWindow::graphHelpAnchor)
        : QString();
}

QString headingHtml(const QString &line)
{
    const qsizetype close = line.indexOf(u']');
    const QString heading = line.mid(1, close - 1);
    const QString anchor = anchorOf(heading);
    QString html = anchor.isEmpty()
        ? QStringLiteral("<h2>%1</h2>").arg(heading.toHtmlEscaped())
        : QStringLiteral("<h2><a name=\"%1\">%2</a></h2>").arg(anchor, heading.toHtmlEscaped());
    const QString rest = line.mid(close + 1).trimmed();
    if (!rest.isEmpty())
        html += QStringLiteral("<p>%1</p>").arg(rest.toHtmlEscaped());
    return html;
}

// The place of the anchor named name in document, or its start.
int anchorPosition(const QTextDocument *document, const QString &name)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (fragment.fragment().charFormat().anchorNames().contains(name))
                return fragment.fragment().position();
        }
    }
    return 0;
}

// Real headings, paragraphs and lists, so that a screen reader reads the help by sentence and
// paragraph and not by the lines the view wraps it into.
QString helpHtml()
{
    const QStringList lines = helpLines();
    QString html = QStringLiteral("<h1>%1</h1>").arg(lines.constFirst().toHtmlEscaped());
    bool inList = false;
    for (const QString &line : lines.mid(1)) {
        const bool item = line.startsWith(QStringLiteral("· "));
        if (inList && !item)
            html += QStringLiteral("</ul>");
        if (item && !inList)
            html += QStringLiteral("<ul>");
        inList = item;
        if (item)
            html += QStringLiteral("<li>%1</li>").arg(line.mid(2).toHtmlEscaped());
        else if (line.startsWith(u'['))
            html += headingHtml(line);
        else if (!line.isEmpty())
            html += QStringLiteral("<p>%1</p>").arg(line.toHtmlEscaped());
    }
    return inList ? html + QStringLiteral("</ul>") : html;
}

// The help, read-only, in a text view that scrolls it and wraps its lines to the fixed window's
// width. It is a Tab stop with a caret, so a screen reader reads it with the arrow keys.
QTextBrowser *helpView(QWidget *page)
{
    auto *view = new QTextBrowser(page);
    view->setObjectName(QStringLiteral("Label7"));
    view->setAccessibleName(QStringLiteral("도움말"));
    view->setOpenLinks(false);
    view->setFont(fonts::gulim(13));
    view->document()->setDefaultStyleSheet(
        QStringLiteral("h1 { font-size: 15px; } h2 { font-size: 14px; } ul { margin-left: 0; "
                       "-qt-list-indent: 1; } p, li { margin-top: 2px; margin-bottom: 2px; }"));
    view->document()->setIndentWidth(12); // a list's items keep most of the narrow width
    view->setHtml(helpHtml());
    view->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    view->setTabChangesFocus(true);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setFrameShape(QFrame::NoFrame);
    view->setGeometry(6, 6, 249, 210);
    view->show();
    return view;
}

} // namespace

QString CalculatorWindow::manualPath()
{
    const QString candidates[] = {
        QCoreApplication::applicationDirPath() + QLatin1String("/../share/doc/brisel/README.md"),
        QStringLiteral("/usr/share/doc/brisel/README.md"),
        QStringLiteral(BRISEL_SOURCE_README),
    };
    for (const QString &path : candidates) {
        const QFileInfo file(path);
        if (file.isFile())
            return file.canonicalFilePath();
    }
    return {};
}

void CalculatorWindow::createHelpPage()
{
    m_helpText = helpView(m_helpTab);

    const QString manual = manualPath();
    auto *link = new LinkLabel(m_helpTab);
    m_manualLink = link;
    m_manualLink->setObjectName(QStringLiteral("KURL21"));
    m_manualLink->setAlignment(Qt::AlignCenter);
    m_manualLink->setGeometry(45, 225, 168, 16);
    if (manual.isEmpty()) {
        m_manualLink->setText(QStringLiteral("설치된 설명서가 없습니다"));
        m_manualLink->setFocusPolicy(Qt::NoFocus);
    } else {
        link->setLink(QUrl::fromLocalFile(manual), QStringLiteral("설명서 열기 (README.md)"));
        m_manualLink->setAccessibleName(QStringLiteral("설명서 열기"));
        // The link keeps its hint whatever the hint switch of the calculator page says.
        m_manualLink->setToolTip(QStringLiteral("Brisel 설명서(README.md)를 엽니다"));
    }
    m_manualLink->show();
    QWidget::setTabOrder(m_pages->tabBar(), m_helpText);
    QWidget::setTabOrder(m_helpText, m_manualLink);
}

void CalculatorWindow::showHelpAt(const QString &anchor)
{
    m_pages->setCurrentWidget(m_helpTab); // builds the page if the window shows
    if (!m_helpText)
        createHelpPage(); // a hidden window's tab is not shown yet
    // The caret goes to the section, where the arrow keys and a screen reader start reading.
    QTextCursor caret(m_helpText->document());
    caret.setPosition(anchorPosition(m_helpText->document(), anchor));
    m_helpText->setTextCursor(caret);
    m_helpText->scrollToAnchor(anchor);
    show();
    raise();
    activateWindow();
    m_helpText->setFocus();
}
