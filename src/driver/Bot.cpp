/*
 * Plays the game through its own buttons and records the run as a report with a replayable script.
 * Play repeats a cycle of Look, Act and Wait until everything is bought or the frame limit is
 * reached. Act calls ActOnce for one step at a time and looks again after each, so decisions rest
 * on a fresh BotScreen. Presses go through Press and time passes through Wait, which together
 * build the script. The window owner, the pending free level and the last collection carry over
 * between looks, while a Turn lasts for one. PlayBot sets up the run and writes or prints its
 * result.
 */
#include "driver/Bot.h"

#include "app/CommandLine.h"
#include "app/StateReport.h"
#include "engine/core/FloatChars.h"
#include "engine/core/Log.h"
#include "engine/io/FileOps.h"
#include "game/GameSession.h"
#include "scene/OnScreen.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace driver {

namespace {

// These windows may stay open from one look to the next while levels are bought, so DismissPopup
// passes over them and CloseUpgradeWindow closes them.
const char* const UPGRADE_WINDOWS[] = {"EggCollectionWindow", "EggProcessingWindow", "EggWhiteProcessingWindow",
                                       "EggYolkProcessingWindow"};
const char* const COLLECT_BUTTON = "Win_MainWindow/Root/Collect/btnCollect";
const char* const FLYING_BONUS_BUTTON = "Win_MainWindow/Root/FlyReward/Button";
const char* const FLYING_BONUS_TITLE = "Win_FlyRewardWindow/Root/BG/title";
// The flying bonus window shows the one button of its offer; each plays an advertisement.
const char* const FLYING_BONUS_OFFERS[] = {"Win_FlyRewardWindow/Root/BG/btnCollect", "Win_FlyRewardWindow/Root/BG/btnBoost",
                                           "Win_FlyRewardWindow/Root/BG/btnIncome"};
// A popup closes by the first of these it shows: a question is answered no, a notice is acknowledged.
const char* const DISMISS_BUTTONS[] = {"/btnNo", "/btnOK", "/btnClose"};

bool IsUpgradeWindow(const std::string& window)
{
    return std::find(std::begin(UPGRADE_WINDOWS), std::end(UPGRADE_WINDOWS), window) != std::end(UPGRADE_WINDOWS);
}

// Row 2 with "btnUp" in EggCollectionWindow is "Win_EggCollectionWindow/Root/BG/Upgrade/#2/btnUp".
std::string RowButton(const std::string& window, int row, const char* button)
{
    return "Win_" + window + "/Root/BG/Upgrade/#" + std::to_string(row) + "/" + button;
}

std::string CloseButton(const std::string& window) { return "Win_" + window + "/Root/BG/btnClose"; }

// The shortest text that reads back as `value`, whatever the process locale.
std::string Shortest(double value)
{
    char text[32];
    const auto end = engine::chars::ToChars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// Lets FlushWait check what a written number of seconds is worth once it is read again.
double ReadBack(const std::string& text)
{
    double value = 0.0;
    engine::chars::FromChars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

// The rate is rounded because a float step of 1/60 gives about 59.999997 frames per second instead
// of 60. The strategy may come out null, which Play tests before anything else. The options are
// copied into the report so that it tells how the run was set up.
Bot::Bot(game::GameSession& gameSession, float frameStep, const BotOptions& botOptions)
    : session(gameSession),
      runner(gameSession, frameStep),
      step(frameStep),
      framesPerSecond(std::round(1.0 / frameStep)),
      options(botOptions),
      strategy(MakeStrategy(botOptions.strategy))
{
    report.strategy = options.strategy;
    report.ads = options.ads;
    report.seed = options.seed;
    report.everySeconds = options.everySeconds;
    report.limitSeconds = options.limitSeconds;
}

void Bot::Play()
{
    if (!strategy) {
        Fail("there is no strategy called \"" + options.strategy + "\"");
        return;
    }
    Press("ads " + options.ads);
    // Limits are counted in whole frames, so the loop compares integers with the clock and not
    // sums of seconds.
    const long limit = std::lround(options.limitSeconds * framesPerSecond);
    // At least one frame, or a look without a press would never move the clock and the loop would
    // not end.
    const long every = std::max(1L, std::lround(options.everySeconds * framesPerSecond));
    for (;;) {
        BotScreen screen = Look();
        if (screen.EverythingBought()) {
            // RecordPurchase may have set this time already at the purchase itself; the earlier
            // value stands.
            if (!report.everythingBoughtTime)
                report.everythingBoughtTime = Time(screen.frame);
            break;
        }
        if (screen.frame >= limit)
            break;
        Act(std::move(screen));
        // Read again because the presses in Act have moved the clock since the look.
        const long now = session.World().Clock().frameCount;
        if (now >= limit)
            break;
        // Cut to the frames that are left, so this wait ends at the limit and not beyond it.
        Wait(std::min(every, limit - now));
    }
    // Frames waited since the last press are still uncounted in the script; without this the
    // replay would end early.
    FlushWait();
    report.last = Look();
    report.endTime = Time(report.last.frame);
}

// The parts of the state report a player's screen shows: the economy's figures, the open windows with their
// labels and buttons, and the factory's buy buttons and upgrade hints; the rest (the scene's counts and
// labels, animators, sound, saves) would only cost, and so would the machines' screen rectangles, which
// are most of "onScreen" and which the bot never reads: it takes that member's buttons only.
BotScreen Bot::Look() const
{
    static const std::vector<std::string> seen{"economy", "windows"};
    nlohmann::json state = app::StateReport::Build(seen);
    scene::AddOnScreenButtons(state);
    // The bot's times and intervals are worked out from this frame number.
    state["frame"] = session.World().Clock().frameCount;
    return BotScreen::Read(state);
}

// Every press is a script line run by the runner, so the recorded script is exactly what was played.
void Bot::Press(const std::string& line)
{
    // The pending wait has to be written before the click, or the script would have the two in the
    // wrong order.
    FlushWait();
    const ScriptParse parsed = ParseScript(line);
    if (!parsed.error.empty()) {
        Fail("the bot made a bad script line \"" + line + "\": " + parsed.error);
        return;
    }
    runner.Run(parsed.actions);
    report.script.push_back(line);
    // Gives the game time to react before the next look. These frames count as waiting, so the
    // script contains them as well.
    Wait(std::lround(PRESS_GAP_SECONDS * framesPerSecond));
}

// Advances the game at once but only adds the frames to waitingFrames; the script line follows in
// FlushWait. The seconds are frames times the exact step.
void Bot::Wait(long frames)
{
    ScriptAction wait;
    wait.kind = ScriptAction::Kind::Wait;
    wait.seconds = static_cast<double>(frames) * static_cast<double>(step);
    runner.Run({wait});
    waitingFrames += frames;
}

// Waits between presses become one "wait" line whose seconds the runner turns back into the same frames.
void Bot::FlushWait()
{
    if (waitingFrames == 0)
        return;
    // Dividing by the rounded rate gives short texts: 90 frames at 60 per second become "1.5".
    std::string seconds = Shortest(static_cast<double>(waitingFrames) / framesPerSecond);
    // With a step of 0.03 the rate rounds to 33, and 100 frames would be written as about 3.03 s,
    // which reads back as 101 frames. In such a case the longer product with the exact step is
    // written.
    if (std::lround(ReadBack(seconds) / step) != waitingFrames)
        seconds = Shortest(static_cast<double>(waitingFrames) * static_cast<double>(step));
    report.script.push_back("wait " + seconds);
    waitingFrames = 0;
}

void Bot::Fail(const std::string& what)
{
    report.failures.push_back({Time(session.World().Clock().frameCount), what});
}

// Takes steps until there is nothing to do or MAX_PRESSES_PER_LOOK is reached. The Turn is new for
// each call, so an offer skipped in this one is tried again in the next.
void Bot::Act(BotScreen screen)
{
    ++report.looks;
    Turn turn;
    while (turn.presses < MAX_PRESSES_PER_LOOK && ActOnce(screen, turn)) {
        ++turn.presses;
        screen = Look();
    }
    // Sampled after the steps, from the newest screen. The next sample counts from this frame, so
    // samples are at least SAMPLE_SECONDS apart.
    if (screen.frame >= nextSampleFrame) {
        Sample(screen, turn);
        nextSampleFrame = screen.frame + std::lround(SAMPLE_SECONDS * framesPerSecond);
    }
}

// Takes at most one step, in order of urgency, and returns true when the screen should be looked
// at again. A true result need not mean a press: an offer that was just skipped also returns true,
// so that another can be chosen.
bool Bot::ActOnce(const BotScreen& screen, Turn& turn)
{
    // Comes before the test for the advertisement, so a pending level is noticed, or times out,
    // while one is still showing.
    CheckFreeLevel(screen);
    // An advertisement that plays ends by itself; closing it early would forfeit its reward.
    if (screen.IsOpen("AdOverlayWindow"))
        return false;
    if (DismissPopup(screen) || TakeFlyingBonus(screen) || TakeFreeLevel(screen))
        return true;
    if (strategy->Buys()) {
        BotScreen spendable = screen;
        // The strategy may count uncollected coins as money. With 80 gold, 50 coins and a price of
        // 100 it can choose to buy; the price is above the real gold, so Collect comes first and
        // the purchase is decided anew on a later look.
        spendable.gold += screen.coin;
        std::erase_if(spendable.offers, [&](const BotOffer& o) { return turn.skipped.contains(o.Key()); });
        const BotDecision decision = strategy->Decide(spendable);
        if (decision.buy)
            return screen.gold < decision.buy->price ? Collect(screen) : Buy(screen, *decision.buy, turn);
        turn.savingFor = decision.savingFor;
    }
    // Reached when nothing is bought: coins are still collected, but no more often than every
    // COLLECT_SECONDS.
    if (screen.coin > 0.0 && Time(screen.frame - lastCollectFrame) >= COLLECT_SECONDS)
        return Collect(screen);
    return CloseUpgradeWindow(screen);
}

bool Bot::DismissPopup(const BotScreen& screen)
{
    // Handles the first window that offers a button and leaves the others to later looks.
    for (const std::string& window : screen.windows) {
        if (window == "MainWindow" || window == "AdOverlayWindow" || IsUpgradeWindow(window))
            continue;
        if (window == "FlyRewardWindow" && AdsWatched())
            for (const char* offer : FLYING_BONUS_OFFERS)
                if (screen.CanPress(offer)) {
                    const auto title = screen.texts.find(FLYING_BONUS_TITLE);
                    // The title is noted from the screen seen before the press, as the press may
                    // change or close the window.
                    report.rewards.push_back({Time(screen.frame), title == screen.texts.end() ? "" : title->second});
                    Press(std::string("click ") + offer);
                    return true;
                }
        // The closing slash keeps a window from matching the buttons of another whose name merely
        // begins the same. The endings form the outer loop, so "/btnNo" wins over "/btnOK"
        // wherever both can be pressed.
        const std::string prefix = "Win_" + window + "/";
        for (const char* ending : DISMISS_BUTTONS)
            for (const auto& [path, pressable] : screen.buttons)
                if (pressable && path.starts_with(prefix) && path.ends_with(ending)) {
                    Press("click " + path);
                    return true;
                }
        // The set limits this to one failure per window name, although the window is met again at
        // each look.
        if (unclosable.insert(window).second)
            Fail("no button closes the window " + window);
    }
    return false;
}

bool Bot::TakeFlyingBonus(const BotScreen& screen)
{
    if (!AdsWatched() || !screen.CanPress(FLYING_BONUS_BUTTON))
        return false;
    // This only opens the bonus window; DismissPopup picks the offer on a later look.
    Press(std::string("click ") + FLYING_BONUS_BUTTON);
    return true;
}

// A row that is not affordable may offer its next level for an advertisement; a player who watches them
// takes it while the window is open anyway.
bool Bot::TakeFreeLevel(const BotScreen& screen)
{
    // One free level is awaited at a time, and an empty windowOwner means that no upgrade window
    // opened by the bot is known.
    if (!AdsWatched() || windowOwner.empty() || pendingFreeLevel)
        return false;
    for (const BotOffer& offer : screen.offers) {
        if (offer.kind != BotOffer::Kind::Upgrade || offer.OwnerKey() != windowOwner)
            continue;
        const std::string window = UpgradeWindowOf(offer.owner);
        const std::string button = RowButton(window, offer.row, "btnAds");
        if (screen.IsOpen(window) && screen.CanPress(button)) {
            Press("click " + button);
            // The offer and the screen are copied, since both are compared with a later screen
            // when the level arrives.
            pendingFreeLevel = PendingFreeLevel{offer, screen};
            return true;
        }
    }
    return false;
}

// The advertisement gives its level a frame or a few seconds after the press, so it is recorded when the
// screen shows it.
void Bot::CheckFreeLevel(const BotScreen& screen)
{
    if (!pendingFreeLevel)
        return;
    const BotOffer& offer = pendingFreeLevel->offer;
    const auto level = screen.levels.find(offer.Key());
    // A level above the one offered proves the reward. Until then the entry stays pending, and
    // after FREE_LEVEL_SECONDS it is dropped with a failure so that another free level can be
    // tried.
    if (level != screen.levels.end() && level->second > offer.level) {
        RecordPurchase(pendingFreeLevel->before, screen, offer, true);
        pendingFreeLevel.reset();
    } else if (Time(screen.frame - pendingFreeLevel->before.frame) > FREE_LEVEL_SECONDS) {
        Fail("the advertisement gave no level of " + offer.Key());
        pendingFreeLevel.reset();
    }
}

bool Bot::Collect(const BotScreen& screen)
{
    if (!screen.CanPress(COLLECT_BUTTON)) {
        Fail("the Collect button cannot be pressed");
        return false;
    }
    Press(std::string("click ") + COLLECT_BUTTON);
    lastCollectFrame = screen.frame;
    return true;
}

bool Bot::CloseUpgradeWindow(const BotScreen& screen)
{
    for (const char* window : UPGRADE_WINDOWS)
        if (screen.IsOpen(window)) {
            Press("click " + CloseButton(window));
            // Owner and window go together: a stale owner would let BuyLevel press rows in a
            // window opened for another one.
            windowOwner.clear();
            return true;
        }
    return false;
}

bool Bot::Buy(const BotScreen& screen, const BotOffer& offer, Turn& turn)
{
    return offer.kind == BotOffer::Kind::Machine ? BuyMachine(screen, offer, turn) : BuyLevel(screen, offer, turn);
}

// Buys in up to two steps, first closing an upgrade window and then pressing. A press that buys
// nothing puts the offer on the skip list, so the same turn does not repeat it.
bool Bot::BuyMachine(const BotScreen& screen, const BotOffer& offer, Turn& turn)
{
    // An upgrade window covers the factory: it would take the press.
    if (CloseUpgradeWindow(screen))
        return true;
    if (!screen.CanPress(offer.buyPath)) {
        Fail("the buy button of " + offer.Key() + " cannot be pressed with " + Shortest(screen.gold) + " gold");
        turn.skipped.insert(offer.Key());
        return true;
    }
    Press("click " + offer.buyPath);
    if (!RecordPurchase(screen, Look(), offer, false))
        turn.skipped.insert(offer.Key());
    return true;
}

// Takes one step per call, and the next look continues from what is then open. With another window
// open, the calls close it, press the hint over the owner and finally press the row, as long as
// the strategy keeps its choice.
bool Bot::BuyLevel(const BotScreen& screen, const BotOffer& offer, Turn& turn)
{
    const std::string window = UpgradeWindowOf(offer.owner);
    // The window must be open and also belong to this owner; its name alone does not settle whose
    // rows it shows.
    if (screen.IsOpen(window) && windowOwner == offer.OwnerKey()) {
        const std::string row = RowButton(window, offer.row, "btnUp");
        if (!screen.CanPress(row)) {
            Fail("the row of " + offer.Key() + " cannot be pressed with " + Shortest(screen.gold) + " gold");
            turn.skipped.insert(offer.Key());
            return true;
        }
        Press("click " + row);
        if (!RecordPurchase(screen, Look(), offer, false))
            turn.skipped.insert(offer.Key());
        return true;
    }
    if (CloseUpgradeWindow(screen))
        return true;
    const auto hint = screen.upgradeHints.find(offer.OwnerKey());
    if (hint == screen.upgradeHints.end()) {
        Fail("no upgrade hint over " + offer.OwnerKey() + " for " + offer.Key());
        turn.skipped.insert(offer.Key());
        return true;
    }
    Press("click " + hint->second);
    // The owner is remembered only once the window is seen to be open.
    if (Look().IsOpen(window)) {
        windowOwner = offer.OwnerKey();
    } else {
        Fail("the upgrade hint over " + offer.OwnerKey() + " opened no " + window);
        turn.skipped.insert(offer.Key());
    }
    return true;
}

// Compares the screens before and after to decide whether the press worked, and only then adds a
// purchase and tells the strategy. False leaves the reason in missedPresses or failures.
bool Bot::RecordPurchase(const BotScreen& before, const BotScreen& after, const BotOffer& offer, bool byAd)
{
    const bool isMachine = offer.kind == BotOffer::Kind::Machine;
    const auto level = after.levels.find(offer.Key());
    const bool done = isMachine ? after.IsBought(offer.Key())
                                : level != after.levels.end() && level->second > offer.level;
    if (!done) {
        // Something over the button can take the press (the flying bonus crossing it opens its window); a
        // player taps again once it is closed, and so does the bot.
        for (const std::string& window : after.windows)
            if (!before.IsOpen(window)) {
                report.missedPresses.push_back({Time(after.frame), offer.Key() + ": " + window + " opened"});
                return false;
            }
        Fail("pressing for " + offer.Key() + " bought nothing");
        return false;
    }
    BotPurchase purchase;
    purchase.time = Time(after.frame);
    purchase.offer = offer;
    // `level` points to an entry here unless the offer is a machine, because `done` required it.
    purchase.level = isMachine ? 0 : level->second;
    purchase.goldBefore = before.gold;
    purchase.goldAfter = after.gold;
    purchase.incomeBefore = before.factoryIncome;
    purchase.incomeAfter = after.factoryIncome;
    purchase.byAd = byAd;
    report.purchases.push_back(purchase);
    // The strategy receives the factory income on both sides of the purchase, the figures the
    // report keeps too.
    strategy->Bought(offer, before.factoryIncome, after.factoryIncome);
    // Both milestones keep the time of the first purchase that reached them.
    if (!report.fullyBuiltTime && after.machinesLeft == 0)
        report.fullyBuiltTime = purchase.time;
    if (!report.everythingBoughtTime && after.EverythingBought())
        report.everythingBoughtTime = purchase.time;
    return true;
}

void Bot::Sample(const BotScreen& screen, const Turn& turn)
{
    BotSample sample;
    sample.time = Time(screen.frame);
    sample.gold = screen.gold;
    sample.coin = screen.coin;
    sample.income = screen.income;
    sample.factoryIncome = screen.factoryIncome;
    // With no offer left there is no cheapest one, and the sample's price stays unset.
    if (const BotOffer* cheapest = screen.Cheapest())
        sample.cheapest = cheapest->price;
    sample.savingFor = turn.savingFor;
    // The target is looked up on the current screen, so its price is missing once the offer is
    // gone.
    if (const auto target = screen.FindOffer(turn.savingFor))
        sample.savingForPrice = target->price;
    sample.machinesBought = static_cast<int>(screen.machinesBought.size());
    sample.levelsLeft = screen.levelsLeft;
    report.samples.push_back(std::move(sample));
}

namespace {

// A game day: the longest a run may be.
constexpr double DEFAULT_BOT_LIMIT_SECONDS = 86400.0;

void PrintSummary(const BotReport& report)
{
    std::printf("bot %s, ads %s: %zu purchases in %.0f s of game time%s\n", report.strategy.c_str(),
                report.ads.c_str(), report.purchases.size(), report.endTime,
                report.everythingBoughtTime ? ", everything bought" : "");
    // A milestone without a time was not reached and is left out.
    for (const auto& milestone : report.Milestones())
        if (!milestone["time"].is_null())
            std::printf("  %-18s %10.0f s\n", milestone["name"].get<std::string>().c_str(),
                        milestone["time"].get<double>());
}

}  // namespace

// Returns false only when the report cannot be written. Failures during play are part of the
// report and do not change the result.
bool PlayBot(game::GameSession& session, const app::CommandLine& options, float frameStep)
{
    BotOptions bot;
    bot.strategy = options.botStrategy.value_or("cheapest");
    bot.ads = options.adsMode;
    bot.everySeconds = options.botEverySeconds;
    bot.limitSeconds = options.seconds.value_or(DEFAULT_BOT_LIMIT_SECONDS);
    bot.seed = options.seed;
    Bot player(session, frameStep, bot);
    player.Play();
    // Without a report path the run ends in a printed summary, and nothing is written to disk
    // here.
    if (!options.botReportPath) {
        PrintSummary(player.Report());
        return true;
    }
    if (!engine::FileOps::WriteWhole(*options.botReportPath, player.Report().ToJson().dump(1) + '\n')) {
        engine::LogError("Could not write the bot report " + options.botReportPath->string() + ": " +
                         engine::FileOps::LastError());
        return false;
    }
    return true;
}

}  // namespace driver
