// The map of the traffic: the bases of the focus vessel's body with their pads, every vessel
// with its heading and trail, the focus vessel highlighted, and around the selected base the
// distances at which the dialogue changes. Drawn on a canvas in metres east and north of the
// view's centre; the wheel zooms about the pointer, dragging pans.

// Radius in metres and name of each ring around the selected base.
export const RINGS = [
  [150000, "tower range 150 km"],
  [10000, "approach 10 km"],
  [5000, "landing clearance 5 km"],
  [500, "hand-over 500 m"],
];
const TRAIL_POINTS = 240;
const PAD_LABELS_BELOW = 8;  // metres per pixel: pads are numbered from this zoom in
const TRAIL_SPACING_M = 60;
const DEG = Math.PI / 180;

export class TrafficMap {
  constructor(canvas) {
    this.canvas = canvas;
    this.world = { bodies: [], bases: [] };
    this.state = null;
    this.trails = new Map();  // vessel name -> [[lat, lng], ...], oldest first
    this.base = null;         // the selected base's name
    this.centre = null;       // [lat, lng] in degrees
    this.metresPerPixel = 60;
    this.follow = false;
    this.displayBase = null;  // the base the focus vessel's display selects, as last seen
    this.listen();
  }

  setWorld(world) {
    this.world = world;
  }

  // A new run: its trails start afresh and its view is fitted again.
  clear() {
    this.trails.clear();
    this.state = null;
    this.centre = null;
    this.base = null;
    this.displayBase = null;
    this.draw();
  }

  bodyRadius(name) {
    const body = this.world.bodies.find((b) => b.name === name);
    return body ? body.radius : 6371000;
  }

  selectedBase() {
    return this.world.bases.find((b) => b.name === this.base) || null;
  }

  // Metres east and north of `from` for `to`, both [lat, lng] in degrees.
  offset(from, to, radius) {
    let dLng = to[1] - from[1];
    if (dLng > 180) dLng -= 360;
    if (dLng < -180) dLng += 360;
    return [dLng * DEG * radius * Math.cos(from[0] * DEG), (to[0] - from[0]) * DEG * radius];
  }

  distance(a, b, radius) {
    const [x, y] = this.offset(a, b, radius);
    return Math.hypot(x, y);
  }

  focusVessel() {
    if (!this.state) return null;
    return this.state.vessels.find((v) => v.name === this.state.focus) || null;
  }

  update(state) {
    this.state = state;
    const live = new Set();
    for (const v of state.vessels) {
      live.add(v.name);
      let trail = this.trails.get(v.name);
      if (!trail) this.trails.set(v.name, (trail = []));
      const last = trail[trail.length - 1];
      if (!last || this.distance(last, [v.lat, v.lng], this.bodyRadius(v.body)) > TRAIL_SPACING_M) {
        trail.push([v.lat, v.lng]);
        if (trail.length > TRAIL_POINTS) trail.shift();
      }
    }
    for (const name of [...this.trails.keys()]) if (!live.has(name)) this.trails.delete(name);
    const focus = this.focusVessel();
    // The display's selected base wins whenever it changes; until then the one picked here stays.
    if ((state.selectedBase ?? null) !== this.displayBase) {
      this.displayBase = state.selectedBase ?? null;
      if (this.displayBase && this.world.bases.some((b) => b.name === this.displayBase)) {
        this.base = this.displayBase;
        if (this.centre && !this.follow) this.fitBase();
      }
    }
    if (focus && !this.base) this.base = this.nearestBase(focus)?.name ?? null;
    if (!this.centre) this.fitBase();
    if (this.follow && focus) this.centre = [focus.lat, focus.lng];
    this.draw();
  }

  nearestBase(v) {
    let best = null;
    for (const b of this.world.bases) {
      if (b.body !== v.body) continue;
      const d = this.distance([v.lat, v.lng], [b.lat, b.lng], this.bodyRadius(b.body));
      if (!best || d < best.d) best = { base: b, d };
    }
    return best ? best.base : null;
  }

  // The selected base in the middle with its approach ring in view.
  fitBase() {
    const base = this.selectedBase();
    const focus = this.focusVessel();
    const at = base || focus;
    if (!at) return;
    this.centre = [at.lat, at.lng];
    // The approach ring, and the focus vessel too when it is farther out.
    let reach = 11000;
    if (base && focus && focus.body === base.body)
      reach = Math.max(reach, 1.15 * this.distance([base.lat, base.lng], [focus.lat, focus.lng],
        this.bodyRadius(base.body)));
    const room = Math.min(this.canvas.width, this.canvas.height) / 2 - 10;
    this.metresPerPixel = reach / Math.max(room, 50);
    this.draw();
  }

  toScreen(latLng) {
    const radius = this.bodyRadius(this.body());
    const [x, y] = this.offset(this.centre, latLng, radius);
    return [this.canvas.width / 2 + x / this.metresPerPixel,
      this.canvas.height / 2 - y / this.metresPerPixel];
  }

  body() {
    const focus = this.focusVessel();
    if (focus) return focus.body;
    const base = this.selectedBase();
    return base ? base.body : "";
  }

  listen() {
    const c = this.canvas;
    c.addEventListener("wheel", (e) => {
      e.preventDefault();
      if (!this.centre) return;
      const factor = Math.exp(e.deltaY * 0.0015);
      const rect = c.getBoundingClientRect();
      const px = ((e.clientX - rect.left) * c.width) / rect.width - c.width / 2;
      const py = ((e.clientY - rect.top) * c.height) / rect.height - c.height / 2;
      const next = Math.min(Math.max(this.metresPerPixel * factor, 0.5), 5000);
      this.pan(px * (this.metresPerPixel - next), -py * (this.metresPerPixel - next));
      this.metresPerPixel = next;
      this.draw();
    }, { passive: false });
    let drag = null;
    c.addEventListener("pointerdown", (e) => {
      drag = [e.clientX, e.clientY];
      c.setPointerCapture(e.pointerId);
    });
    c.addEventListener("pointermove", (e) => {
      if (!drag || !this.centre) return;
      const rect = c.getBoundingClientRect();
      const scale = c.width / rect.width;
      this.pan(-(e.clientX - drag[0]) * scale * this.metresPerPixel,
        (e.clientY - drag[1]) * scale * this.metresPerPixel);
      drag = [e.clientX, e.clientY];
      this.follow = false;
      this.draw();
    });
    c.addEventListener("pointerup", () => (drag = null));
    new ResizeObserver(() => {
      const rect = c.getBoundingClientRect();
      c.width = Math.max(100, Math.round(rect.width));
      c.height = Math.max(100, Math.round(rect.height));
      this.draw();
    }).observe(c);
  }

  // Moves the centre by metres east and north.
  pan(east, north) {
    const radius = this.bodyRadius(this.body());
    this.centre = [this.centre[0] + north / radius / DEG,
      this.centre[1] + east / (radius * Math.cos(this.centre[0] * DEG)) / DEG];
  }

  draw() {
    const c = this.canvas;
    const g = c.getContext("2d");
    g.fillStyle = "#0d1a22";
    g.fillRect(0, 0, c.width, c.height);
    if (!this.centre) return;
    const body = this.body();
    this.drawGrid(g);
    const base = this.selectedBase();
    if (base && base.body === body) this.drawRings(g, base);
    for (const b of this.world.bases) if (b.body === body) this.drawBase(g, b, b === base);
    if (!this.state) return;
    for (const v of this.state.vessels) {
      if (v.body !== body) continue;
      this.drawVessel(g, v, v.name === this.state.focus);
    }
    this.drawScale(g);
  }

  drawGrid(g) {
    const step = this.niceStep(this.metresPerPixel * 120);
    g.strokeStyle = "rgba(120, 160, 180, 0.08)";
    g.lineWidth = 1;
    const w = this.canvas.width, h = this.canvas.height;
    const spacing = step / this.metresPerPixel;
    for (let x = (w / 2) % spacing; x < w; x += spacing) {
      g.beginPath(); g.moveTo(x, 0); g.lineTo(x, h); g.stroke();
    }
    for (let y = (h / 2) % spacing; y < h; y += spacing) {
      g.beginPath(); g.moveTo(0, y); g.lineTo(w, y); g.stroke();
    }
  }

  niceStep(metres) {
    const p = Math.pow(10, Math.floor(Math.log10(metres)));
    for (const m of [1, 2, 5, 10]) if (p * m >= metres) return p * m;
    return p * 10;
  }

  drawScale(g) {
    const step = this.niceStep(this.metresPerPixel * 100);
    const px = step / this.metresPerPixel;
    const x = 12, y = this.canvas.height - 14;
    g.strokeStyle = "#c8d0d8";
    g.beginPath(); g.moveTo(x, y - 4); g.lineTo(x, y); g.lineTo(x + px, y); g.lineTo(x + px, y - 4);
    g.stroke();
    g.fillStyle = "#c8d0d8";
    g.font = "11px DejaVu Sans, sans-serif";
    g.fillText(step >= 1000 ? `${step / 1000} km` : `${step} m`, x + px + 6, y);
  }

  drawRings(g, base) {
    const [x, y] = this.toScreen([base.lat, base.lng]);
    g.font = "11px DejaVu Sans, sans-serif";
    RINGS.forEach(([metres, name], i) => {
      const r = metres / this.metresPerPixel;
      if (r < 4 || r > 20 * Math.max(this.canvas.width, this.canvas.height)) return;
      g.strokeStyle = ["#4a7fa8", "#6fb06f", "#d8b84a", "#e0805a"][i];
      g.setLineDash(i === 0 ? [6, 6] : []);
      g.lineWidth = 1.2;
      g.beginPath();
      g.arc(x, y, r, 0, 2 * Math.PI);
      g.stroke();
      g.setLineDash([]);
      g.fillStyle = g.strokeStyle;
      const ly = y - r * Math.SQRT1_2, lx = x + r * Math.SQRT1_2;
      if (r > 24) g.fillText(name, lx + 4, ly - 2);
    });
  }

  // The pad the tower assigned the focus vessel: { base, pad } (pads from 1), or null.
  assignedPad() {
    return this.state?.assigned ?? null;
  }

  drawBase(g, base, selected) {
    const [x, y] = this.toScreen([base.lat, base.lng]);
    const colour = selected ? "#e3c34a" : "#9aa4ae";
    const assigned = this.assignedPad();
    // Close in, each pad carries its number, as the tower names it.
    const labelled = this.metresPerPixel <= PAD_LABELS_BELOW;
    base.pads.forEach((pad, i) => {
      const [px, py] = this.toScreen(pad);
      const mine = assigned && assigned.base === base.name && assigned.pad === i + 1;
      g.fillStyle = mine ? "#7fffb0" : colour;
      g.fillRect(px - 2, py - 2, 4, 4);
      if (mine) {
        g.strokeStyle = g.fillStyle;
        g.lineWidth = 2;
        g.beginPath();
        g.arc(px, py, 9, 0, 2 * Math.PI);
        g.stroke();
      }
      if (labelled || mine) {
        g.font = "11px DejaVu Sans, sans-serif";
        g.fillText(mine ? `pad ${i + 1} (assigned)` : String(i + 1), px + 6, py - 6);
      }
    });
    g.fillStyle = colour;
    g.strokeStyle = g.fillStyle;
    g.lineWidth = 1.5;
    g.strokeRect(x - 6, y - 6, 12, 12);
    g.font = "bold 12px DejaVu Sans, sans-serif";
    g.fillText(base.name, x + 9, y + 14);
  }

  drawVessel(g, v, focus) {
    const trail = this.trails.get(v.name) || [];
    g.strokeStyle = focus ? "rgba(255, 220, 90, 0.6)" : "rgba(140, 200, 255, 0.35)";
    g.lineWidth = focus ? 2 : 1;
    g.beginPath();
    trail.forEach((p, i) => {
      const [x, y] = this.toScreen(p);
      if (i === 0) g.moveTo(x, y); else g.lineTo(x, y);
    });
    if (trail.length) {
      const [x, y] = this.toScreen([v.lat, v.lng]);
      g.lineTo(x, y);
    }
    g.stroke();
    const [x, y] = this.toScreen([v.lat, v.lng]);
    const size = focus ? 9 : 6;
    g.save();
    g.translate(x, y);
    g.rotate(v.heading * DEG);
    g.beginPath();
    g.moveTo(0, -size * 1.4);
    g.lineTo(size * 0.8, size);
    g.lineTo(0, size * 0.5);
    g.lineTo(-size * 0.8, size);
    g.closePath();
    g.fillStyle = focus ? "#ffd84a" : v.landed ? "#7d8a96" : "#8cc8ff";
    g.fill();
    if (focus) {
      g.strokeStyle = "#1b1e23";
      g.lineWidth = 1;
      g.stroke();
    }
    g.restore();
    g.fillStyle = focus ? "#ffd84a" : "#b8d8f0";
    g.font = focus ? "bold 12px DejaVu Sans, sans-serif" : "11px DejaVu Sans, sans-serif";
    g.fillText(v.name, x + (focus ? 19 : 10), y - 6);
    if (focus) {
      g.beginPath();
      g.strokeStyle = "rgba(255, 216, 74, 0.8)";
      g.arc(x, y, 16, 0, 2 * Math.PI);
      g.stroke();
    }
  }

  // Where the focus vessel is drawn and how far it is from the selected base.
  describe() {
    const focus = this.focusVessel();
    const base = this.selectedBase();
    if (!focus || !this.centre) return null;
    const [x, y] = this.toScreen([focus.lat, focus.lng]);
    return {
      vessel: focus.name,
      x, y,
      inside: x >= 0 && y >= 0 && x < this.canvas.width && y < this.canvas.height,
      base: base ? base.name : null,
      distance: base ? this.distance([focus.lat, focus.lng], [base.lat, base.lng],
        this.bodyRadius(base.body)) : null,
    };
  }
}
