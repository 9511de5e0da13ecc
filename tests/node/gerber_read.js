// Reads Gerber and Excellon files with gerber-parser and gerber-plotter, an
// independent implementation of both formats, and prints every warning and
// error either gives, one line each; nothing for clean files. With --json it
// also prints each file's image bounds and the count of shapes it plotted.
'use strict'
const fs = require('fs')
const gerberParser = require('gerber-parser')
const gerberPlotter = require('gerber-plotter')

const args = process.argv.slice(2)
const json = args[0] === '--json'
const files = json ? args.slice(1) : args

function read(file) {
  return new Promise((resolve) => {
    const parser = gerberParser()
    const plotter = gerberPlotter()
    const report = { file, shapes: 0, box: null, problems: [] }
    const problem = (who) => (w) => report.problems.push(`${file}: ${who} line ${w.line}: ${w.message}`)
    parser.on('warning', problem('parser'))
    plotter.on('warning', problem('plotter'))
    const failed = (e) => {
      report.problems.push(`${file}: ${e.message}`)
      resolve(report)
    }
    parser.on('error', failed)
    plotter.on('error', failed)
    plotter.on('data', (d) => {
      if (d.type === 'shape' || d.type === 'pad' || d.type === 'fill' || d.type === 'stroke')
        report.shapes += 1
      if (d.type === 'size') report.box = { box: d.box, units: d.units }
    })
    plotter.on('end', () => resolve(report))
    fs.createReadStream(file).pipe(parser).pipe(plotter)
  })
}

;(async () => {
  for (const file of files) {
    const r = await read(file)
    for (const p of r.problems) console.log(p)
    if (json) console.log(JSON.stringify({ file: r.file, shapes: r.shapes, size: r.box }))
  }
})()
