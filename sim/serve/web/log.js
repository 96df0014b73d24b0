// The radio log: every transmission as it is distributed, coloured by the station that sent it,
// filterable by frequency and by vessel (sent by it or to it).

const KEPT = 2000;  // rows kept; the transcript file has them all

function hue(name) {
  let h = 0;
  for (const ch of name) h = (h * 31 + ch.charCodeAt(0)) % 360;
  return h;
}

export function stationColour(name) {
  if (!name) return "#9aa4ae";
  // Controllers (…_TWR, …_GND, …_PLN) in warm colours, vessels in cool ones.
  const controller = /_(TWR|GND|PLN|APP)$/i.test(name);
  const h = controller ? (hue(name) % 70) + 10 : (hue(name) % 140) + 160;
  return `hsl(${h}, 65%, ${controller ? 66 : 72}%)`;
}

export class RadioLog {
  constructor(rows, scroller, frequencySelect, vesselSelect) {
    this.rows = rows;
    this.scroller = scroller;
    this.frequency = frequencySelect;
    this.vessel = vesselSelect;
    this.frequencies = new Set();
    this.vessels = new Set();
    this.focus = null;
    this.frequency.addEventListener("change", () => this.refilter());
    this.vessel.addEventListener("change", () => this.refilter());
  }

  setVessels(names) {
    for (const name of names) {
      if (this.vessels.has(name)) continue;
      this.vessels.add(name);
      this.vessel.add(new Option(name, name));
    }
  }

  // A new run: no row, frequency or vessel of the old one stays.
  clear() {
    this.rows.replaceChildren();
    this.frequencies.clear();
    this.vessels.clear();
    this.frequency.replaceChildren(new Option("every frequency", ""));
    this.vessel.replaceChildren(new Option("every vessel", ""));
  }

  setFocus(name) {
    this.focus = name;
  }

  add(tx) {
    const mhz = tx.mhz.toFixed(2);
    if (!this.frequencies.has(mhz)) {
      this.frequencies.add(mhz);
      this.frequency.add(new Option(`${mhz} MHz`, mhz));
    }
    const tr = document.createElement("tr");
    tr.dataset.mhz = mhz;
    tr.dataset.from = tx.from ?? "";
    tr.dataset.to = tx.to ?? "";
    if (!tx.delivered) tr.classList.add("lost");
    const text = tx.kind === "list" ? `[offers ${tx.codes.join(" ")}]` : tx.text;
    const cells = [
      ["time", tx.clock.replace(/^\[|\]$/g, "")],
      ["mhz", mhz],
      ["from", tx.from ?? "—"],
      ["to", tx.to ? `> ${tx.to}` : ""],
      ["text", text],
    ];
    for (const [kind, value] of cells) {
      const td = document.createElement("td");
      td.className = kind;
      td.textContent = value;
      tr.appendChild(td);
    }
    if (!tx.delivered) {
      const lost = document.createElement("span");
      lost.className = "lost";
      lost.textContent = "not delivered";
      tr.lastChild.append(" ", lost);
    }
    const colour = stationColour(tx.from);
    tr.querySelector(".from").style.color = colour;
    tr.querySelector(".text").style.color = colour;
    tr.hidden = !this.shows(tr);
    const atBottom =
      this.scroller.scrollTop + this.scroller.clientHeight >= this.scroller.scrollHeight - 4;
    this.rows.appendChild(tr);
    while (this.rows.childElementCount > KEPT) this.rows.firstElementChild.remove();
    if (atBottom) this.scroller.scrollTop = this.scroller.scrollHeight;
  }

  shows(tr) {
    const mhz = this.frequency.value;
    const vessel = this.vessel.value;
    if (mhz && tr.dataset.mhz !== mhz) return false;
    if (vessel && tr.dataset.from !== vessel && tr.dataset.to !== vessel) return false;
    return true;
  }

  refilter() {
    for (const tr of this.rows.children) tr.hidden = !this.shows(tr);
    this.scroller.scrollTop = this.scroller.scrollHeight;
  }

  // The shown rows as text, for people and tests alike.
  text() {
    return [...this.rows.children].filter((tr) => !tr.hidden).map((tr) => tr.innerText).join("\n");
  }
}
