// One display of the focus vessel: the character cells, colours and lines the host's drawing
// surface holds (the same capture the PNG pictures are made from), at the display's size, with
// its twelve labelled buttons (0 to 5 on the left, 6 to 11 on the right) and a menu of modes.

const MODES = ["Traffic Control", "Comms Radio"];

export class DisplayView {
  // `send(action, body)` posts a request; `onSelect(index)` tells that this display was chosen
  // for typed keys.
  constructor(parent, index, send, onSelect) {
    this.index = index;
    this.send = send;
    this.root = document.createElement("div");
    this.root.className = "mfd";
    this.root.dataset.display = String(index);
    this.root.innerHTML = `
      <div class="title"><span class="name">${index}: closed</span>
        <select title="open a mode on this display, or close it">
          <option value="">Close</option>
          ${MODES.map((m) => `<option>${m}</option>`).join("")}
        </select></div>
      <div class="body"><div class="buttons left"></div><canvas></canvas>
        <div class="buttons right"></div></div>`;
    parent.appendChild(this.root);
    this.name = this.root.querySelector(".name");
    this.menu = this.root.querySelector("select");
    this.canvas = this.root.querySelector("canvas");
    this.buttons = [];
    for (let b = 0; b < 12; b++) {
      const button = document.createElement("button");
      button.dataset.button = String(b);
      button.addEventListener("click", (e) => {
        e.stopPropagation();
        onSelect(index);
        send("button", { display: index, button: b });
      });
      this.root.querySelector(b < 6 ? ".left" : ".right").appendChild(button);
      this.buttons.push(button);
    }
    this.menu.addEventListener("change", () => {
      const mode = this.menu.value;
      send(mode ? "open" : "close", mode ? { display: index, mode } : { display: index });
    });
    this.root.addEventListener("click", () => onSelect(index));
    this.shown = null;
    this.resize(400, 400);
  }

  select(on) {
    this.root.classList.toggle("selected", on);
  }

  resize(width, height) {
    if (this.canvas.width === width && this.canvas.height === height) return;
    this.canvas.width = width;
    this.canvas.height = height;
    for (const side of this.root.querySelectorAll(".buttons")) side.style.height = `${height}px`;
  }

  // `d`: one entry of the state's "displays".
  update(d) {
    const key = JSON.stringify(d);
    if (key === this.shown) return;
    this.shown = key;
    this.resize(d.width, d.height);
    this.name.textContent = `${this.index}: ${d.open ? d.mode : "closed"}`;
    if (document.activeElement !== this.menu) this.menu.value = d.open ? d.mode : "";
    this.buttons.forEach((button, b) => {
      const label = d.open ? d.labels[b] || "" : "";
      button.textContent = label;
      button.title = label ? `button ${b}: ${label}` : `button ${b}`;
      // Rows as the PNG pictures place them: centred in twelfths of the height.
      button.style.top = `${((2 * (b % 6) + 1) * d.height) / 12}px`;
    });
    const g = this.canvas.getContext("2d");
    g.fillStyle = "#040a06";
    g.fillRect(0, 0, d.width, d.height);
    if (!d.open) {
      // A first look shows two closed displays: say how to open one.
      g.fillStyle = "#8a909b";
      g.font = '14px "DejaVu Sans", sans-serif';
      g.textAlign = "center";
      g.fillText("Display closed", d.width / 2, d.height / 2 - 24);
      g.fillText("Open it with the menu above:", d.width / 2, d.height / 2 + 4);
      g.fillText("Traffic Control or Comms Radio", d.width / 2, d.height / 2 + 24);
      g.textAlign = "start";
      return;
    }
    g.font = `${Math.round(d.charHeight * 0.85)}px "DejaVu Sans Mono", monospace`;
    g.textBaseline = "top";
    d.colours.forEach((runs, r) => {
      const text = d.text[r];
      for (const [first, count, colour] of runs) {
        g.fillStyle = colour;
        for (let c = first; c < first + count; c++) {
          const ch = text[c];
          if (ch && ch !== " ") g.fillText(ch, c * d.charWidth, r * d.charHeight + 2);
        }
      }
    });
    for (const [x0, y0, x1, y1, colour] of d.lines) {
      g.strokeStyle = colour;
      g.lineWidth = 1;
      g.beginPath();
      g.moveTo(x0 + 0.5, y0 + 0.5);
      g.lineTo(x1 + 0.5, y1 + 0.5);
      g.stroke();
    }
  }

  // A new run: nothing of the old one's screen stays.
  clear() {
    this.update({ open: false, width: this.canvas.width, height: this.canvas.height, labels: [],
      text: [], colours: [], lines: [], mode: "" });
    this.shown = null;
  }

  // The rows as text, for people and tests alike.
  text() {
    return this.shown ? JSON.parse(this.shown).text.join("\n") : "";
  }
}
