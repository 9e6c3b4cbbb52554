#!/usr/bin/env python3
"""Economy arithmetic over the reference tables in assets/refdata.

    scripts/table-math.py magnitudes         worst-case amounts a player can reach
    scripts/table-math.py ladder [--world W] what a levelling round and an unlock cost, floor by floor
    scripts/table-math.py pace [--world W]   a greedy player through one world, minute by minute

The game never runs this: it is a designer's calculator. It reads the same
tab-separated tables as the game and applies the same price and gain rules, so
after a change to floor.txt, product.txt, upgrade.txt, achievement.txt or the
CEO tables, run the commands and compare with the figures in
assets/refdata/README.md.

The pacing player is simple and a little better than a real one: it always
watches the factory that earns most, collects at once, never waits for
advertisements or diamonds (no prestige, no boosts, no timer skips), hires the
free first CEO at the start, and buys whatever has the shortest payback time.
It is the player who never watches a video. The player who watches every one
(prestiges, free research levels, skipped permits, flying bonuses) is far
quicker; the headless simulator (`cubeworks-sim --bot greedy`) plays that one,
and its summary is the pace the tables are tuned to.

The ladder shows why: an advertising player maxes a floor, prestiges it and
levels it again, up to ten times per floor, so a world is mostly levelling
rounds. A round (level 1 to 25) costs the same number of seconds of the
floor's own top income at every prestige, about 67 x GrindRate / bonus.
"""
import argparse
import math
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "refdata")
MAX_LEVEL = 25
FLOORS_PER_FACTORY = 10
BASE_SPEED = 0.55
BOOST_SPEED = 3.0          # the factory speed boost
OFFLINE_CAP_S = 300        # counted offline seconds before CEO bonuses
MAX_DOUBLE = sys.float_info.max


def load(name, folder=ROOT):
    """Rows of one table as dicts, in table order (line 1 is a comment)."""
    with open(os.path.join(folder, name + ".txt"), encoding="utf-8") as f:
        lines = [l for l in f.read().split("\n") if l != ""]
    cols = [c.strip() for c in lines[1].split("\t")]
    rows = []
    for line in lines[2:]:
        if not line.strip():
            continue
        cells = line.split("\t")
        rows.append({c: (cells[i].strip() if i < len(cells) else "") for i, c in enumerate(cols)})
    return rows


def num(row, key, kind=float):
    try:
        return kind(row[key])
    except (KeyError, ValueError):
        return kind(0)


class Tables:
    def __init__(self, folder=ROOT):
        self.floors = {num(r, "FloorID", int): r for r in load("floor", folder)}
        self.speed = {num(r, "Lv", int): num(r, "Speed") for r in load("product", folder)}
        self.worlds = load("world", folder)
        self.upgrades = load("upgrade", folder)
        self.achievements = load("achievement", folder)
        self.ceos = load("ceo", folder)
        self.skills = {num(r, "Index", int): r for r in load("ceoskill", folder)}
        self.boosts = load("boost", folder)
        self.units = load("units", folder)

    def world_of_factory(self, factory):
        for w in self.worlds:
            if num(w, "EndFactory", int) >= factory:
                return w
        return self.worlds[-1]

    def grind(self, floor_id):
        r = self.floors.get(floor_id)
        return num(r, "GrindRate", int) if r else 0

    def speed_at(self, level):
        return self.speed.get(level, BASE_SPEED) if level >= 1 else BASE_SPEED

    def ceo_addition(self, kind, levels=None):
        """Summed CEO addition of a skill kind; levels maps CEO index to level (default: all at 5)."""
        total = 0.0
        for c in self.ceos:
            lv = 5 if levels is None else levels.get(num(c, "Index", int), 0)
            for s in c["Skills"].split(","):
                sk = self.skills.get(int(s)) if s.strip().lstrip("-").isdigit() else None
                if sk and sk["CEOSkillType"] == kind:
                    total += num(sk, "Add") * lv
        return total

    def upgrade_sum(self, kind, world, levels=None, family=None):
        """Summed upgrade bonus of a kind in a world; levels maps Index to level (default: all at Max)."""
        total = 0.0
        for u in self.upgrades:
            if u["ProfitType"] != kind or num(u, "WorldID", int) not in (0, world):
                continue
            if family and u["UpgradeType"] != family:
                continue
            idx = num(u, "Index", int)
            lv = num(u, "Max", int) if levels is None else levels.get(idx, 0)
            total += num(u, "Profit") * lv
        return total

    def achievement_sum(self, world):
        return sum(num(a, "Profit") for a in self.achievements if num(a, "WorldID", int) == world)


# ---- the game's formulas -------------------------------------------------

def place(floor_id):
    p = floor_id % FLOORS_PER_FACTORY
    return FLOORS_PER_FACTORY if p == 0 else p


def base_gain(floor_id, level, profits_add=0.0):
    if level < 1:
        return 0.0
    return 10.0 ** (floor_id - 1) * (10 + 7 * (level - 1)) * (1 + profits_add) * 2


def unlock_cost(t, floor_id, world_start_factory):
    if floor_id == 1:
        return 0.0
    if floor_id % FLOORS_PER_FACTORY == 1 and num(t.floors[floor_id], "Factory", int) == world_start_factory:
        return 0.0
    prev = t.floors.get(floor_id - 1)
    if prev is None:
        return 0.0
    return 10.0 ** (floor_id + 1) * 2 * (1 + 3 * num(prev, "GrindRate", int))


def upgrade_cost(t, floor_id, level, price_add=0.0, prestige=0):
    return 2.0 ** prestige * 10.0 ** floor_id * 4 * t.grind(floor_id) * 3 * level * (1 + price_add)


def common_cost(t, u, level, research=0.0):
    x = (level + 1) * 0.43 * num(u, "GrindRate")
    x = x + x
    n = int(x)
    f = x - n
    w = next(w for w in t.worlds if num(w, "Index", int) == num(u, "WorldID", int))
    s = FLOORS_PER_FACTORY * (num(w, "StartFactory", int) - 1)
    return 10.0 ** n * (10.0 ** s * num(u, "BaseCost", int)) * (1 + f) * (1 - research)


def epic_cost(u, level):
    return num(u, "BaseCost", int) + num(u, "GrindRate") * level


# ---- magnitudes ------------------------------------------------------------

def magnitudes(t):
    top = max(t.floors)
    fac = num(t.floors[top], "Factory", int)
    w = t.world_of_factory(fac)
    wid = num(w, "Index", int)
    p = place(top)
    profits = max(0.0, t.ceo_addition("Profits"))
    price_add = max(0.0, t.ceo_addition("UpgradePrice1"), t.ceo_addition("UpgradePrice2"))
    pp = t.upgrade_sum("ProductPrice", wid)
    rev = t.upgrade_sum("Revenue", wid) if p <= 3 else 0.0
    ach = max(1.0, t.achievement_sum(wid))
    boost_total = sum(num(b, "Multiple") for b in t.boosts)
    prestige = 2.0 ** p
    gain = base_gain(top, MAX_LEVEL, profits) * prestige * (1 + pp) * (1 + rev) * ach
    period = 2.0 / t.speed_at(MAX_LEVEL)
    credited = gain * boost_total
    # A whole factory at the top: the nine floors below add a ninth at most.
    income = gain / period * BOOST_SPEED * boost_total * 10 / 9
    unlock = 10.0 ** (top + 1) * 2 * (1 + 3 * max(t.grind(f) for f in t.floors))
    upgrade = upgrade_cost(t, top, MAX_LEVEL - 1, price_add, p)
    common = max(common_cost(t, u, num(u, "Max", int) - 1) for u in t.upgrades if u["UpgradeType"] == "Common")
    ten_years = income * 3600 * 24 * 365 * 10
    print(f"highest floor {top} (factory {fac}, world {wid}, place {p})")
    print(f"  factors: prestige 2^{p}, CEO profits +{profits:g}, product price +{pp:g}, revenue +{rev:g},"
          f" achievements x{ach:g}, all boosts together x{boost_total:g}, speed boost x{BOOST_SPEED:g}")
    for label, v in [("gain per product", gain), ("one cycle credited", credited),
                     ("income per second", income), ("unlock price", unlock),
                     ("floor upgrade price", upgrade), ("dearest Common upgrade", common),
                     ("ten years of that income", ten_years)]:
        print(f"  {label:26s} {v:10.3e}   (log10 {math.log10(v):6.1f})")
    biggest = max(gain, credited, income, unlock, upgrade, common, ten_years)
    divisions = 0
    x = MAX_DOUBLE
    while x >= 1000:
        x /= 1000
        divisions += 1
    print(f"unit rows {len(t.units)}: the largest double needs unit {divisions},"
          f" shown while {divisions} < {len(t.units)}: {'ok' if divisions < len(t.units) else 'MISSING'}")
    print(f"worst case {biggest:.3e} {'< 1e300 ok' if biggest < 1e300 else '>= 1e300 TOO BIG'}")
    return biggest


# ---- the levelling ladder ----------------------------------------------------

def ladder(t, world, ach, ceo):
    """Per factory: each floor's GrindRate, the seconds of the floor's own top-level income that one
    levelling round (1 to 25) costs, and the seconds of the floor below's top income that the unlock
    costs (paid twice when it has a permit), with the bonus of a player who has every Common upgrade
    of the world at its top, `ach` as the achievement multiplier and `ceo` as the CEO profit bonus."""
    w = next(w for w in t.worlds if num(w, "Index", int) == world)
    f0, f1 = num(w, "StartFactory", int), num(w, "EndFactory", int)
    pp = t.upgrade_sum("ProductPrice", world, family="Common")
    rev = t.upgrade_sum("Revenue", world, family="Common")
    print(f"world {world}: bonus x{1 + pp:g} (product price) x{ach:g} (achievements) x{1 + ceo:g} (CEOs),"
          f" x{1 + rev:g} more on floors 1-3")
    print("  seconds of the floor's own top income per levelling round, of the floor below's for the unlock")
    for fac in range(f0, f1 + 1):
        ids = [f for f in sorted(t.floors) if num(t.floors[f], "Factory", int) == fac]
        rounds, unlocks = [], []
        for f in ids:
            bonus = (1 + pp) * ach * (1 + ceo) * ((1 + rev) if place(f) <= 3 else 1)
            top = base_gain(f, MAX_LEVEL) * bonus * t.speed_at(MAX_LEVEL) / 2
            rounds.append(sum(upgrade_cost(t, f, lv) for lv in range(1, MAX_LEVEL)) / top)
            below = f - 1
            if below in t.floors and place(f) != 1:
                bb = (1 + pp) * ach * (1 + ceo) * ((1 + rev) if place(below) <= 3 else 1)
                permit = 2 if num(t.floors[f], "UnlockTime", int) > 0 else 1
                unlocks.append(permit * unlock_cost(t, f, f0) /
                               (base_gain(below, MAX_LEVEL) * bb * t.speed_at(MAX_LEVEL) / 2))
        grind = " ".join(f"{t.grind(f):>4d}" for f in ids)
        print(f"  factory {fac:2d}  GrindRate {grind}")
        print(f"              round {min(rounds[:9]):6.0f}-{max(rounds[:9]):<6.0f} s (places 1-9),"
              f" unlock {min(unlocks):6.0f}-{max(unlocks):<6.0f} s")


# ---- pacing ----------------------------------------------------------------

class Player:
    def __init__(self, t, world_index, ceo_levels):
        self.t = t
        self.w = next(w for w in t.worlds if num(w, "Index", int) == world_index)
        self.wid = world_index
        self.f0 = num(self.w, "StartFactory", int)
        self.f1 = num(self.w, "EndFactory", int)
        self.ids = [f for f in sorted(t.floors) if self.f0 <= num(t.floors[f], "Factory", int) <= self.f1]
        self.level = {f: 0 for f in self.ids}
        self.state = {f: "Lock" for f in self.ids}   # Lock, Wait, Done (timer over), Open
        self.timer_end = {}
        self.ups = {num(u, "Index", int): 0 for u in t.upgrades}
        self.ach_done = set()
        self.counts = {}
        self.wallet = 0.0
        self.now = 0.0
        self.ceo = ceo_levels
        self.purchases = []
        self.opened = {}
        self.achieved = []
        self.by_factory = {k: [f for f in self.ids if num(t.floors[f], "Factory", int) == k]
                           for k in range(self.f0, self.f1 + 1)}
        self.dry = 0.0          # current stretch with nothing affordable
        self.dry_spells = []    # (length, start) of each such stretch
        self.refresh()

    def factory(self, f):
        return num(self.t.floors[f], "Factory", int)

    def floors_of(self, fac):
        return self.by_factory[fac]

    def refresh(self):
        """Recomputes the cached factors after a purchase or an achievement."""
        t = self.t
        self.pp = t.upgrade_sum("ProductPrice", self.wid, self.ups)
        self.rev = t.upgrade_sum("Revenue", self.wid, self.ups)
        self.ach = max(1.0, sum(num(a, "Profit") for a in t.achievements if num(a, "Index", int) in self.ach_done))
        self.profits = t.ceo_addition("Profits", self.ceo)
        self.research_sum = t.upgrade_sum("ResearchCost", self.wid, self.ups)

    def mul(self, f):
        rev = self.rev if place(f) <= 3 else 0.0
        return (1 + self.pp) * (1 + rev) * self.ach

    def rate(self, f, level=None):
        lv = self.level[f] if level is None else level
        if lv < 1:
            return 0.0
        return base_gain(f, lv, self.profits) * self.mul(f) * self.t.speed_at(lv) / 2

    def income(self, fac):
        return sum(self.rate(f) for f in self.floors_of(fac))

    def best_factory(self):
        return max(range(self.f0, self.f1 + 1), key=self.income)

    def frontier(self):
        open_facs = [k for k in range(self.f0, self.f1 + 1) if self.level[self.floors_of(k)[0]] > 0]
        return max(open_facs) if open_facs else self.f0

    def next_floor(self, fac):
        for f in self.floors_of(fac):
            if self.state[f] != "Open":
                return f
        return None

    def timer_minutes(self, f):
        kind = "FactorTime" if place(f) == 1 else "FloorTime"
        return num(self.t.floors[f], "UnlockTime", int) * (1 + self.t.ceo_addition(kind, self.ceo))

    def price_add(self, f):
        kind = "UpgradePrice2" if place(f) > 5 else "UpgradePrice1"
        return self.t.ceo_addition(kind, self.ceo)

    def research(self):
        return self.research_sum

    def candidates(self):
        best = self.best_factory()
        front = self.frontier()
        out = []
        for fac in sorted({best, front}):
            for f in self.floors_of(fac):
                if self.state[f] == "Open" and self.level[f] < MAX_LEVEL:
                    d = self.rate(f, self.level[f] + 1) - self.rate(f)
                    out.append((upgrade_cost(self.t, f, self.level[f], self.price_add(f)), d, ("up", f)))
        facs = {best, front}
        if front < self.f1:
            facs.add(front + 1)
        for fac in range(self.f0, self.f1 + 1):
            f = self.next_floor(fac)
            if f is None or self.state[f] == "Wait":
                continue
            if fac > front + 1 or (fac <= front and self.level[self.floors_of(fac)[0]] < 1):
                continue
            price = unlock_cost(self.t, f, self.f0)
            if fac in facs:
                out.append((price, self.rate(f, 1), ("unlock", f)))
            elif price <= 0.02 * self.wallet:
                out.append((price, float("inf"), ("unlock", f)))   # finishing an old factory: small change
        total = self.income(best)
        low = sum(self.rate(f) for f in self.floors_of(best) if place(f) <= 3)
        for u in self.t.upgrades:
            if u["UpgradeType"] != "Common" or num(u, "WorldID", int) != self.wid:
                continue
            idx = num(u, "Index", int)
            if self.ups[idx] >= num(u, "Max", int):
                continue
            kind = u["ProfitType"]
            cost = common_cost(self.t, u, self.ups[idx], self.research())
            have = self.t.upgrade_sum(kind, self.wid, self.ups)
            if kind == "ProductPrice":
                out.append((cost, total * num(u, "Profit") / (1 + have), ("common", idx)))
            elif kind == "Revenue":
                out.append((cost, low * num(u, "Profit") / (1 + have), ("common", idx)))
            elif cost <= 0.02 * self.wallet:
                out.append((cost, float("inf"), ("common", idx)))   # small change: a player just buys it
            else:
                out.append((cost, 0.0, ("common", idx)))            # affordable later, no income of its own
        return out

    def buy(self, action, cost):
        kind, x = action
        self.wallet -= cost
        self.purchases.append((self.now, kind, x))
        if kind == "up":
            self.level[x] += 1
        elif kind == "common":
            self.ups[x] += 1
            self.refresh()
        elif kind == "unlock":
            if self.state[x] == "Lock" and self.timer_minutes(x) > 0:
                self.state[x] = "Wait"
                self.timer_end[x] = self.now + self.timer_minutes(x) * 60
            else:
                self.state[x] = "Open"
                self.level[x] = 1
                self.opened[x] = self.now

    def complete(self):
        return all(self.level[f] > 0 for f in self.ids)

    def step(self, dt):
        for f, end in list(self.timer_end.items()):
            if self.now >= end and self.state[f] == "Wait":
                self.state[f] = "Done"
                del self.timer_end[f]
        best = self.best_factory()
        self.wallet += self.income(best) * dt
        for f in self.floors_of(best):
            if self.level[f] > 0:
                n = dt * self.t.speed_at(self.level[f]) / 2
                pid = num(self.t.floors[f], "ProductID", int)
                self.counts[pid] = self.counts.get(pid, 0) + n
                self.counts[0] = self.counts.get(0, 0) + n
        for a in self.t.achievements:
            idx = num(a, "Index", int)
            if num(a, "WorldID", int) != self.wid or idx in self.ach_done:
                continue
            need = int(num(a, "Condition", int) * num(a, "Difficulty"))
            if self.counts.get(num(a, "ProductID", int), 0) >= need:
                self.ach_done.add(idx)
                self.achieved.append((self.now, idx))
                self.refresh()
        c = self.candidates()
        if any(cost <= self.wallet for cost, _, _ in c):
            if self.dry > 0:
                self.dry_spells.append((self.dry, self.now - self.dry))
            self.dry = 0.0
        else:
            self.dry += dt
        while True:
            c = self.candidates()
            if not c:
                break
            earn = max(self.income(best), 1e-9)

            def score(x):
                cost, d, _ = x
                if d <= 0:
                    return float("inf")
                return max(0.0, cost - self.wallet) / earn + cost / d

            cost, d, action = min(c, key=score)
            if d <= 0 or cost > self.wallet:
                break
            self.buy(action, cost)
        self.now += dt


def clock(s):
    return f"{int(s // 3600)}:{int(s % 3600 // 60):02d}:{int(s % 60):02d}"


def pace(t, world, hours, ceo_first):
    ceo = {num(t.ceos[0], "Index", int): 1} if ceo_first and t.ceos else {}
    pl = Player(t, world, ceo)
    first = pl.ids[0]
    pl.state[first] = "Open"
    pl.level[first] = 1
    pl.opened[first] = 0.0
    dt = 1.0
    while pl.now < hours * 3600 and not pl.complete():
        pl.step(dt)
    print(f"world {world}: {'complete' if pl.complete() else 'NOT complete'} after {clock(pl.now)}")
    ups = [p for p in pl.purchases if p[1] == "up"]
    print(f"  first floor upgrade at {clock(ups[0][0]) if ups else '-'};"
          f" purchases in the first 10 min: {sum(1 for p in pl.purchases if p[0] < 600)}")
    times = [0.0] + [p[0] for p in pl.purchases] + [pl.now]
    gaps = sorted(((b - a, a) for a, b in zip(times, times[1:])), reverse=True)[:5]
    print("  longest waits between purchases: " + ", ".join(f"{g / 60:.1f} min at {clock(a)}" for g, a in gaps))
    dry = sorted(pl.dry_spells, reverse=True)[:5]
    print("  longest stretches with nothing affordable: "
          + (", ".join(f"{g / 60:.1f} min at {clock(a)}" for g, a in dry) or "none"))
    print("  floors opened:")
    line = []
    for f in pl.ids:
        line.append(f"{f}@{clock(pl.opened[f])}" if f in pl.opened else f"{f}@-")
        if len(line) == 10:
            print("    " + "  ".join(line))
            line = []
    print("  achievements: " + ", ".join(f"#{i}@{clock(s)}" for s, i in pl.achieved))
    lv = {num(u, "Index", int): pl.ups[num(u, "Index", int)] for u in t.upgrades
          if num(u, "WorldID", int) == world and pl.ups[num(u, "Index", int)] > 0}
    print(f"  Common upgrade levels: {lv}")
    return pl


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("command", choices=["magnitudes", "ladder", "pace"])
    ap.add_argument("--world", type=int, default=100)
    ap.add_argument("--hours", type=float, default=24)
    ap.add_argument("--no-ceo", action="store_true", help="do not hire the free first CEO")
    ap.add_argument("--ach", type=float, default=6.0, help="ladder: the achievement multiplier")
    ap.add_argument("--ceo", type=float, default=0.5, help="ladder: the CEO profit bonus")
    ap.add_argument("--data", default=ROOT, help="folder of the tables")
    a = ap.parse_args()
    t = Tables(a.data)
    if a.command == "magnitudes":
        magnitudes(t)
    elif a.command == "ladder":
        ladder(t, a.world, a.ach, a.ceo)
    else:
        pace(t, a.world, a.hours, not a.no_ceo)


if __name__ == "__main__":
    main()
